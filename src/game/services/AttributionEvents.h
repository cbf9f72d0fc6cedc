#pragma once
// The attribution events the game sends, by name, with their values: the two advertisement-shown
// events (no values) go through here; revenue reports go through AnalyticsRevenueAds. Reads no
// content; hears nothing.

#include <string_view>

class AttributionEvents {
 public:
  AttributionEvents() = delete;

  static constexpr std::string_view Interstitial_show = "Interstitial_show";
  static constexpr std::string_view rewarded_video_show = "rewarded_video_show";

  static void InterstitialShow();
  static void RewardedVideoShow();
};
