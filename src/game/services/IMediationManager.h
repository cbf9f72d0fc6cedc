#pragma once
// What the ads facade needs from a mediation layer: loading and showing interstitials, showing
// rewarded advertisements, and the banner. AdManager finds it on its first child object.

#include <string>

class IMediationManager {
 public:
  virtual ~IMediationManager() = default;

  virtual void Init() = 0;
  virtual bool IsLoadInterstitialAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd(const std::string& placement) = 0;
  virtual bool IsLoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual bool ShowBanner() = 0;
};
