#include "app/desktop/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace desktop {

FrameClock::FrameClock(FrameClockSettings settings) : settings_(settings) {
  if (!(settings_.tickSeconds > 0.0)) settings_.tickSeconds = 1.0 / 60.0;
  settings_.maximumTicksPerFrame = std::max(1, settings_.maximumTicksPerFrame);
  settings_.maximumGapSeconds = std::max(settings_.maximumGapSeconds, settings_.tickSeconds);
}

int FrameClock::Advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
  if (realSeconds > settings_.maximumGapSeconds) {
    droppedSeconds_ += realSeconds - settings_.maximumGapSeconds;
    realSeconds = settings_.maximumGapSeconds;
  }
  accumulator_ += realSeconds;
  // A hair of tolerance keeps a 60 Hz display at exactly one tick per frame despite rounding.
  const double tick = settings_.tickSeconds;
  int ticks = static_cast<int>(std::floor((accumulator_ + tick * 1e-4) / tick));
  if (ticks > settings_.maximumTicksPerFrame) {
    ticks = settings_.maximumTicksPerFrame;
    const double kept = std::fmod(accumulator_, tick);
    droppedSeconds_ += accumulator_ - kept - ticks * tick;
    accumulator_ = kept + ticks * tick;
  }
  accumulator_ = std::max(0.0, accumulator_ - ticks * tick);
  return ticks;
}

}  // namespace desktop
