/*
 * Plays single pulses and off/on patterns by passing pulse lengths to an optional hook. Starting
 * either kind replaces the running pattern. A pattern advances in Step, called once at the start
 * and then from PreUpdate as unscaled time accumulates.
 */
#include "sdk/Haptics.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {
constexpr size_t kRecentPulses = 64;
// Frame times are floats; this keeps a 20 ms segment at exactly one 0.02 s frame.
constexpr double kSlackMs = 1e-3;
}  // namespace

Haptics::Haptics(engine::Engine& engine) : engine_(engine) {}

void Haptics::Pulse(int64_t milliseconds) {
  // The lower bound is 1 because the hook reads 0 as a stop.
  int ms = static_cast<int>(std::clamp<int64_t>(milliseconds, 1, INT_MAX));
  ++pulseCount_;
  recent_.push_back(ms);
  if (recent_.size() > kRecentPulses) recent_.pop_front();
  if (hook_) hook_(ms);
}

void Haptics::Vibrate(int64_t milliseconds) {
  running_ = false;
  if (milliseconds > 0) Pulse(milliseconds);
}

void Haptics::Vibrate(std::vector<int64_t> pattern, int repeat) {
  running_ = false;
  if (std::any_of(pattern.begin(), pattern.end(), [](int64_t v) { return v < 0; })) {
    engine::Debug::LogWarning("Haptics: negative lengths in a vibration pattern are played as 0");
    for (int64_t& v : pattern) v = std::max<int64_t>(v, 0);
  }
  // Must come before the sum below, which would otherwise start past the end of the pattern.
  if (repeat >= static_cast<int>(pattern.size())) {
    engine::Debug::LogWarning("Haptics: repeat index {} is past the end of a pattern of {}; playing it once", repeat,
                              pattern.size());
    repeat = -1;
  }
  // A loop with no length would spin forever.
  if (repeat >= 0 && std::accumulate(pattern.begin() + repeat, pattern.end(), int64_t{0}) == 0) repeat = -1;
  if (pattern.empty()) return;
  pattern_ = std::move(pattern);
  repeat_ = repeat < 0 ? -1 : repeat;
  index_ = 0;
  elapsedMs_ = 0.0;
  segmentStarted_ = false;
  running_ = true;
  // Runs at once so that a pattern with a leading off length of 0 pulses within this call.
  Step();
}

void Haptics::Cancel() {
  running_ = false;
  if (hook_) hook_(0);
}

void Haptics::PreUpdate() {
  if (!running_) return;
  elapsedMs_ += static_cast<double>(engine_.unscaledDeltaTime()) * 1000.0;
  Step();
}

// Odd segments vibrate; each starts with one pulse of its length.
void Haptics::Step() {
  while (running_) {
    if (!segmentStarted_) {
      segmentStarted_ = true;
      if (index_ % 2 == 1 && pattern_[index_] > 0) Pulse(pattern_[index_]);
    }
    double length = static_cast<double>(pattern_[index_]);
    if (elapsedMs_ < length - kSlackMs) return;
    // Time left over carries into the next segment: 130 ms against a length of 100 leaves 30, and
    // one long frame can pass several segments. The max absorbs the slack, which can make the
    // difference slightly negative.
    elapsedMs_ = std::max(0.0, elapsedMs_ - length);
    segmentStarted_ = false;
    if (++index_ >= pattern_.size()) {
      if (repeat_ < 0) {
        running_ = false;
        return;
      }
      index_ = static_cast<size_t>(repeat_);
    }
  }
}

}  // namespace sdk
