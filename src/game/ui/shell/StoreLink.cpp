/*
 * Hands the configured store address to the platform's URL opener and returns true only if the
 * opener accepts it, so a caller can tell a failed attempt from an opened page.
 */
#include "game/ui/shell/StoreLink.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/StaticValue.h"
#include "sdk/UrlOpener.h"

bool StoreLink::Open() {
  const std::string& url = StaticValue::URL_APP_IN_STORE;
  if (url.empty()) {
    engine::Debug::LogWarning("StoreLink: no store page address is set (URL_APP_IN_STORE)");
    return false;
  }
  if (!engine::Engine::Current().System<sdk::UrlOpener>().Open(url)) {
    engine::Debug::LogWarning("StoreLink: the store page address \"{}\" could not be opened", url);
    return false;
  }
  return true;
}
