// The game's tests never ask the public time service: every game booted in this suite runs
// without network time unless a test names a (loopback) service itself.

#include "game/core/AppSettings.h"

namespace {

const bool kNoNetworkTime = [] {
  AppSettings::Current().timeServiceUrl.clear();
  return true;
}();

}  // namespace
