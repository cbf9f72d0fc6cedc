#pragma once
// The catalogue of analytics events the game sends: every event and parameter name, and one call
// per event that sends it with its exact parameters through the analytics SDK. Other parts of the
// game name events only through here. Reads no content; hears nothing.

#include <string_view>

class AnalyticsEvents {
 public:
  AnalyticsEvents() = delete;

  static constexpr std::string_view level_start = "level_start";
  static constexpr std::string_view level_win = "level_win";
  static constexpr std::string_view level_lose = "level_lose";
  static constexpr std::string_view earn_virtual_currency = "earn_virtual_currency";
  static constexpr std::string_view spend_virtual_currency = "spend_virtual_currency";
  static constexpr std::string_view Interstitial_show = "Interstitial_show";
  static constexpr std::string_view rewarded_video_show = "rewarded_video_show";
  static constexpr std::string_view ad_impression = "ad_impression";

  static constexpr std::string_view param_level = "level";
  static constexpr std::string_view param_time = "time";
  static constexpr std::string_view param_gold = "gold";
  static constexpr std::string_view param_petCoin = "petCoin";
  static constexpr std::string_view param_placement = "placement";

  // "level_start" {"level"}.
  static void LevelStart(int level);
  // "level_win" {"level"}, then "level_win" {"time"}; `levelTimer` is the level clock's tick
  // count (GameManager::timeRemaining), reported as floor(levelTimer mod 60).
  static void LevelWin(int level, float levelTimer);
  // "level_lose" {"level"}, then "level_lose" {"time"}, as for a win.
  static void LevelLose(int level, float levelTimer);
  // Coins changed through the game state machine: "earn_virtual_currency" {"gold"} for a gain,
  // "spend_virtual_currency" {"gold"} for a loss or a zero change.
  static void GoldChanged(int amount);
  // The same for pet coins, with {"petCoin"}.
  static void PetCoinChanged(int amount);
  // "Interstitial_show" {"level"}, then "Interstitial_show" {"placement"}.
  static void InterstitialShow(int level, std::string_view placement);
  // "rewarded_video_show" {"level"}, then "rewarded_video_show" {"placement"}.
  static void RewardedVideoShow(int level, std::string_view placement);

  // The "time" parameter's value for a level timer.
  static double TimeParameter(float levelTimer);
};
