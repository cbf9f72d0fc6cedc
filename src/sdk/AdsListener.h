#pragma once
// Notifications of the ads network. A listener overrides what it needs; every call arrives on the
// main thread during Engine::Tick. A listener must be removed before it is destroyed.

#include "sdk/AdsTypes.h"

namespace sdk {

class AdsListener {
 public:
  virtual ~AdsListener() = default;

  virtual void OnInitializationCompleted() {}
  virtual void OnImpressionDataReady(const ImpressionData& /*impression*/) {}

  virtual void OnBannerLoaded() {}
  virtual void OnBannerLoadFailed(const AdError& /*error*/) {}
  virtual void OnBannerClicked() {}
  virtual void OnBannerScreenPresented() {}
  virtual void OnBannerScreenDismissed() {}
  virtual void OnBannerLeftApplication() {}

  virtual void OnInterstitialReady() {}
  virtual void OnInterstitialLoadFailed(const AdError& /*error*/) {}
  virtual void OnInterstitialOpened() {}
  virtual void OnInterstitialShowSucceeded() {}
  virtual void OnInterstitialShowFailed(const AdError& /*error*/) {}
  virtual void OnInterstitialClicked() {}
  virtual void OnInterstitialClosed() {}

  virtual void OnRewardedOpened() {}
  virtual void OnRewardedStarted() {}
  virtual void OnRewardedEnded() {}
  virtual void OnRewardedShowFailed(const AdError& /*error*/) {}
  virtual void OnRewardedLoadFailed(const AdError& /*error*/) {}
  virtual void OnRewardedAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedClicked(const RewardPlacement& /*placement*/) {}
  virtual void OnRewardedRewarded(const RewardPlacement& /*placement*/) {}
  virtual void OnRewardedClosed() {}

  // The application went to the background (false) or came back (true).
  virtual void OnAppStateChanged(bool /*foreground*/) {}
};

}  // namespace sdk
