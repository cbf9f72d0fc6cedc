#pragma once
// Turns the real time between rendered frames into a whole number of fixed game ticks. It owns
// the accumulator only: a long gap (breakpoint, dragged window) is clamped, and a frame never
// runs more than a capped number of ticks, so a slow machine falls behind instead of spiralling.

namespace desktop {

struct FrameClockSettings {
  double tickSeconds = 1.0 / 60.0;
  // Real gaps longer than this count as this long.
  double maximumGapSeconds = 0.25;
  // Ticks one frame may run; time beyond that is dropped.
  int maximumTicksPerFrame = 5;
};

class FrameClock {
 public:
  explicit FrameClock(FrameClockSettings settings = {});

  // Adds the real seconds since the previous call and returns how many ticks to run now.
  int Advance(double realSeconds);

  double tickSeconds() const { return settings_.tickSeconds; }
  // Real time dropped so far by clamping and by the catch-up cap.
  double droppedSeconds() const { return droppedSeconds_; }

 private:
  FrameClockSettings settings_;
  double accumulator_ = 0.0;
  double droppedSeconds_ = 0.0;
};

}  // namespace desktop
