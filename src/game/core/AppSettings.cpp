/*
 * Gives the process one settings object, built on the first call to Current.
 */
#include "game/core/AppSettings.h"

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}
