#pragma once
// The mediation layer over the ads network SDK: starts it with the player's consent ("Mediation_
// Consent"), loads interstitials (again after every close, failed show and, 1 s later, failed
// load) and a banner (retried 1 s after a failure), passes rewards to AdManager and impression
// revenue to AnalyticsRevenueAds, and clears DynamicValue::isShowingAds when an ad closes. Hears
// the SDK's notifications while its object is active.

#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/IMediationManager.h"
#include "sdk/AdsListener.h"

namespace sdk {
class AdsNetwork;
}

class MediationManager : public engine::Behaviour, public IMediationManager, public sdk::AdsListener {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Init() override;
  bool IsLoadInterstitialAd() override;
  void LoadInterstitialAd() override;
  void ShowInterstitialAd(const std::string& placement) override;
  bool IsLoadRewardedAd() override;
  void ShowRewardedAd(const std::string& placement) override;
  void HideBanner() override;
  bool ShowBanner() override;

  void LoadBanner();
  void GetReward();
  // The application went to the background (true) or came back; passed on to the SDK.
  void OnApplicationPause(bool isPaused);

  // The application key registered with the mediation SDK; a setting filled by whoever builds
  // the scene, never written into the code.
  std::string appKey;
  bool bannerAdsAvailable = false;

  // ---- SDK notifications ----
  void OnInitializationCompleted() override;
  void OnImpressionDataReady(const sdk::ImpressionData& impression) override;
  void OnBannerLoaded() override;
  void OnBannerLoadFailed(const sdk::AdError& error) override;
  void OnBannerClicked() override;
  void OnBannerScreenPresented() override;
  void OnBannerScreenDismissed() override;
  void OnBannerLeftApplication() override;
  void OnInterstitialReady() override;
  void OnInterstitialLoadFailed(const sdk::AdError& error) override;
  void OnInterstitialOpened() override;
  void OnInterstitialShowSucceeded() override;
  void OnInterstitialShowFailed(const sdk::AdError& error) override;
  void OnInterstitialClicked() override;
  void OnInterstitialClosed() override;
  void OnRewardedOpened() override;
  void OnRewardedStarted() override;
  void OnRewardedEnded() override;
  void OnRewardedShowFailed(const sdk::AdError& error) override;
  void OnRewardedLoadFailed(const sdk::AdError& error) override;
  void OnRewardedAvailabilityChanged(bool available) override;
  void OnRewardedRewarded(const sdk::RewardPlacement& placement) override;
  void OnRewardedClosed() override;
  void OnAppStateChanged(bool foreground) override;

 private:
  sdk::AdsNetwork& Ads() const;
  void BannerRetry();

  // The ad-unit notifications count only once Init has subscribed to them.
  bool adEventsSubscribed_ = false;
};
