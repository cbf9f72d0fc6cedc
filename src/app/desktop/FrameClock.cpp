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
  const int available = static_cast<int>(std::floor((accumulator_ + tick * 1e-4) / tick));
  const int ticks = std::min(available, settings_.maximumTicksPerFrame);
  // Ticks beyond the cap are dropped, not owed: a slow frame must not make the next one slower.
  droppedSeconds_ += (available - ticks) * tick;
  accumulator_ = std::max(0.0, accumulator_ - available * tick);
  return ticks;
}

}  // namespace desktop
