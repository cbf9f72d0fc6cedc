#pragma once
// Turns one impression report of the ads network into one revenue event for the analytics SDK
// ("ad_impression", eight parameters) and one ad revenue report for the attribution SDK. No
// state beyond the two platform names, which are settings; hears nothing.

#include <string>

namespace sdk {
struct ImpressionData;
}

class AnalyticsRevenueAds {
 public:
  AnalyticsRevenueAds() = delete;

  // "ad_platform" of the analytics event: the mediation platform's name.
  static inline std::string adPlatform = "house";
  // The attribution SDK's identifier for the mediation platform.
  static inline std::string mediationNetwork = "house";

  // Sends "ad_impression"; an impression without a revenue sends nothing.
  static void SendEventRealtime(const sdk::ImpressionData& data);
  static void SendEventFB(const sdk::ImpressionData& data) { SendEventRealtime(data); }
  // Reports the revenue to the attribution SDK; an impression without a revenue sends nothing.
  static void SendEventAF(const sdk::ImpressionData& data);
};
