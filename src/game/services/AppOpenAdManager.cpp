/*
 * Loads, holds and shows one app-open ad. LoadAd requests the unit of the current tier and
 * OnLoaded either keeps the ad or moves to the next tier and calls LoadAd again. Showing attaches
 * handlers that track isShowingAd and request a replacement once the ad closes or fails to open.
 * The fields tierIndex and isRequesting carry the state of a request between these callbacks, and
 * an ad id of 0 means that nothing is held.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "game/core/AppSettings.h"
#include "game/core/DynamicValue.h"
#include "game/data/SettingsKeys.h"

namespace {

// The shared instance lives as long as the running game's engine, as it would for a process.
struct AppOpenAdHolder : engine::EngineSystem {
  explicit AppOpenAdHolder(engine::Engine&) {}
  AppOpenAdManager manager;
};

sdk::AdsNetwork& Ads() { return engine::Engine::Current().System<sdk::AdsNetwork>(); }

// Real time since start-up, the same clock for setting and for checking the expiry; mixing in
// another clock would make the comparison meaningless.
double Now() { return engine::Engine::Current().realtimeSinceStartup(); }

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance() { return &engine::Engine::Current().System<AppOpenAdHolder>().manager; }

// The units are copied into const members, so a settings change after the first use of the shared
// instance does not reach it.
AppOpenAdManager::AppOpenAdManager()
    : ID_TIER_1(AppSettings::Current().appOpenTier1),
      ID_TIER_2(AppSettings::Current().appOpenTier2),
      ID_TIER_3(AppSettings::Current().appOpenTier3),
      test_Key(AppSettings::Current().appOpenTestUnit) {}

const std::string& AppOpenAdManager::CurrentAdUnit() const {
  // Test mode overrides the tier, so after a failure the fallback chain asks for the same test
  // unit again.
  if (isEnableTest) return test_Key;
  if (tierIndex == 2) return ID_TIER_2;
  if (tierIndex == 3) return ID_TIER_3;
  return ID_TIER_1;
}

void AppOpenAdManager::LoadAd() {
  // Stays set through the whole fallback chain, which keeps ShowAdIfAvailable from starting a
  // second request meanwhile.
  isRequesting = true;
  // The held ad is released first, because OnLoaded overwrites the id and the old ad could then no
  // longer be destroyed.
  if (IsAdAvailable()) DestroyAd();
  const std::string& unit = CurrentAdUnit();
  engine::Debug::Log("AppOpenAdManager: loading an app-open ad from {} (tier {})", unit, tierIndex);
  Ads().LoadAppOpenAd(unit,
                      [this](sdk::AdsNetwork::AppOpenAdId ad, const sdk::AdError* error) { OnLoaded(ad, error); });
}

void AppOpenAdManager::OnLoaded(sdk::AdsNetwork::AppOpenAdId ad, const sdk::AdError* error) {
  // An id of 0 counts as a failure even without an error, since 0 is the mark for no ad.
  if (error || ad == 0) {
    engine::Debug::Log("AppOpenAdManager: tier {} failed to load: {}", tierIndex,
                       error ? error->description : std::string("no advertisement"));
    // Failures move the tier 1, 2, 3; the third makes it 4, which ends the chain.
    ++tierIndex;
    if (tierIndex <= 3) {
      LoadAd();
      return;
    }
    // Every tier failed: the next request starts again from the first.
    tierIndex = 1;
    isRequesting = false;
    return;
  }
  _appOpenAd = ad;
  tierIndex = 1;
  isRequesting = false;
  // With a TIMEOUT of 14400 seconds, an ad loaded at 100 seconds counts as too old for ShowAd from
  // 14500 on.
  _expireTime = Now() + TIMEOUT;
  engine::Debug::Log("AppOpenAdManager: app-open ad loaded");
  // The flag is false until the first ad has loaded, so this branch runs for that ad and later
  // ones wait for a caller.
  if (!isFirstShow) {
    ShowAdIfAvailable();
    isFirstShow = true;
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd) return;
  if (IsAdAvailable()) {
    AttachHandlersAndShow();
    return;
  }
  if (!isRequesting) LoadAd();
}

void AppOpenAdManager::AttachHandlersAndShow() {
  sdk::AppOpenAdHandlers handlers;
  handlers.onPaid = [](const sdk::AdValue& value) {
    engine::Debug::Log("AppOpenAdManager: paid {} micros {}", value.valueMicros, value.currencyCode);
  };
  handlers.onImpressionRecorded = [] { engine::Debug::Log("AppOpenAdManager: impression recorded"); };
  handlers.onClicked = [] { engine::Debug::Log("AppOpenAdManager: clicked"); };
  handlers.onFullScreenContentOpened = [this] {
    engine::Debug::Log("AppOpenAdManager: full-screen content opened");
    isShowingAd = true;
  };
  handlers.onFullScreenContentClosed = [this] {
    engine::Debug::Log("AppOpenAdManager: full-screen content closed");
    isShowingAd = false;
    // The ad just shown is still held here; LoadAd destroys it before asking for the next one.
    LoadAd();
  };
  handlers.onFullScreenContentFailed = [this](const sdk::AdError& error) {
    engine::Debug::LogWarning("AppOpenAdManager: failed to open full-screen content: {}", error.description);
    LoadAd();
  };
  sdk::AdsNetwork& ads = Ads();
  ads.SetAppOpenAdHandlers(_appOpenAd, std::move(handlers));
  ads.ShowAppOpenAd(_appOpenAd);
}

void AppOpenAdManager::DestroyAd() {
  if (!IsAdAvailable()) return;
  Ads().DestroyAppOpenAd(_appOpenAd);
  // Clearing the id makes IsAdAvailable false, so a second DestroyAd does nothing.
  _appOpenAd = 0;
}

void AppOpenAdManager::ShowAd() {
  if (DynamicValue::isShowingAds) return;
  // The availability test comes first so that the SDK is not asked about id 0.
  if (IsAdAvailable() && Ads().CanShowAppOpenAd(_appOpenAd) && Now() < _expireTime &&
      DynamicValue::Remote_config_AOA_Value && SettingsKeys::isShowTutorialStartGame.IsSet()) {
    AttachHandlersAndShow();
    return;
  }
  engine::Debug::Log("AppOpenAdManager: the app-open ad is not ready yet");
}

void AppOpenAdManager::LogResponseInfo() {
  engine::Debug::Log("AppOpenAdManager: response info: {}",
                     IsAdAvailable() ? Ads().AppOpenResponseInfo(_appOpenAd) : std::string("no advertisement held"));
}
