#pragma once
// App-open advertisements of the ad network: one held at a time, requested through a fallback
// chain of three ad units (then the chain gives up until the next request), the first one loaded
// after start-up shown at once, later ones on a return to the foreground (LoadingManager calls
// ShowAdIfAvailable). A plain object with one shared instance per running game, made on first
// use. Reads its ad units from AppSettings; posts and hears no game events.

#include <string>

#include "sdk/AdsNetwork.h"

class AppOpenAdManager {
 public:
  // Lifetime of a loaded advertisement, in seconds.
  static constexpr double TIMEOUT = 4.0 * 60.0 * 60.0;

  static AppOpenAdManager* Instance();

  // The ad units, tried in this order, and the network's test unit (settings).
  const std::string ID_TIER_1;
  const std::string ID_TIER_2;
  const std::string ID_TIER_3;
  const std::string test_Key;

  // Real seconds since start-up at which the held advertisement is too old for ShowAd.
  double _expireTime = 0.0;
  sdk::AdsNetwork::AppOpenAdId _appOpenAd = 0;
  int tierIndex = 1;
  bool isRequesting = false;
  bool isEnableTest = false;
  bool isFirstShow = false;
  bool isShowingAd = false;

  bool IsAdAvailable() const { return _appOpenAd != 0; }

  void LoadAd();
  void ShowAdIfAvailable();
  void DestroyAd();
  // The stricter show: nothing while another advertisement is up; only an advertisement the SDK
  // can show, younger than TIMEOUT, with the remote-config switch on and the start tutorial seen.
  // No flow of the game calls it.
  void ShowAd();
  void LogResponseInfo();

  // The ad unit the current tier requests.
  const std::string& CurrentAdUnit() const;

  AppOpenAdManager();

 private:
  void OnLoaded(sdk::AdsNetwork::AppOpenAdId ad, const sdk::AdError* error);
  void AttachHandlersAndShow();
};
