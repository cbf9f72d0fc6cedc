/*
 * Turns game happenings into analytics events that carry one parameter each. Every public call
 * ends in one of the Send overloads, picked by the value's type, and Send looks the SDK up afresh
 * through Sink and drops the event when no engine is running. An event with two facts goes out as
 * two events of the same name, so one win arrives as two level_win entries. Nothing is stored
 * between calls.
 */
#include "game/services/AnalyticsEvents.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "sdk/AnalyticsSink.h"

namespace {

// Events are sent straight away; the SDK does not wait for its readiness check. Tools that run
// without an engine have nowhere to report to.
sdk::AnalyticsSink* Sink() {
  engine::Engine* current = engine::Engine::TryCurrent();
  return current ? &current->System<sdk::AnalyticsSink>() : nullptr;
}

// The three overloads keep the value's type up to the SDK: int for levels and amounts, double for
// times, text for placements.
void Send(std::string_view event, std::string_view parameter, int value) {
  if (sdk::AnalyticsSink* sink = Sink()) sink->LogEvent(event, parameter, value);
}

void Send(std::string_view event, std::string_view parameter, double value) {
  if (sdk::AnalyticsSink* sink = Sink()) sink->LogEvent(event, parameter, value);
}

void Send(std::string_view event, std::string_view parameter, std::string_view value) {
  if (sdk::AnalyticsSink* sink = Sink()) sink->LogEvent(event, parameter, value);
}

}  // namespace

// The remainder comes first, then the rounding down, so whole minutes are dropped: 125.7 leaves
// 5.7 and is sent as 5, and exactly 60 is sent as 0.
double AnalyticsEvents::TimeParameter(float levelTimer) {
  return std::floor(std::fmod(static_cast<double>(levelTimer), 60.0));
}

void AnalyticsEvents::LevelStart(int level) { Send(level_start, param_level, level); }

void AnalyticsEvents::LevelWin(int level, float levelTimer) {
  Send(level_win, param_level, level);
  Send(level_win, param_time, TimeParameter(levelTimer));
}

void AnalyticsEvents::LevelLose(int level, float levelTimer) {
  Send(level_lose, param_level, level);
  Send(level_lose, param_time, TimeParameter(levelTimer));
}

void AnalyticsEvents::GoldChanged(int amount) {
  // The sign picks the event name, but the amount is sent as it came, so a loss of 50 goes out as
  // -50.
  Send(amount > 0 ? earn_virtual_currency : spend_virtual_currency, param_gold, amount);
}

void AnalyticsEvents::PetCoinChanged(int amount) {
  Send(amount > 0 ? earn_virtual_currency : spend_virtual_currency, param_petCoin, amount);
}

void AnalyticsEvents::InterstitialShow(int level, std::string_view placement) {
  Send(Interstitial_show, param_level, level);
  Send(Interstitial_show, param_placement, placement);
}

void AnalyticsEvents::RewardedVideoShow(int level, std::string_view placement) {
  Send(rewarded_video_show, param_level, level);
  Send(rewarded_video_show, param_placement, placement);
}
