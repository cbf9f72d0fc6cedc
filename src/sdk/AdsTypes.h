#pragma once
// Plain records the ads network hands to its listeners and front ends: errors, rewards, the
// impression report with its revenue, app-open payment values and adapter states.

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner, AppOpen };
const char* ToString(AdKind kind);

struct AdError {
  int code = 0;
  std::string description;
};

// Error codes of the network, as the notifications report them.
namespace AdErrorCode {
constexpr int kNotInitialized = 508;
constexpr int kNoFill = 509;
constexpr int kNotReady = 520;
constexpr int kAlreadyShowing = 521;
constexpr int kUnknownAd = 522;
}  // namespace AdErrorCode

// What a rewarded placement pays.
struct RewardPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

// One shown advertisement, as reported for revenue tracking.
struct ImpressionData {
  std::string auctionId;
  std::string adUnit;  // "interstitial", "rewarded_video", "banner"
  std::string country;
  std::string placement;
  std::string adNetwork;
  std::string instanceName;
  std::string precision;  // how the revenue was determined
  std::string encryptedCPM;
  std::optional<double> revenue;  // USD
};

// Payment of an app-open advertisement, in millionths of the currency.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};

enum class BannerPosition { Top, Bottom };

}  // namespace sdk
