#pragma once
// What a routine can wait for. Each is a small value that a routine co_awaits; the scheduler
// decides when the routine resumes (see Scheduler.h for the frame slot of each kind).

#include <functional>
#include <utility>

namespace engine {

// Scaled game time. Counting starts at the end of the frame of the co_await, so the frame that
// waited never counts, and a duration of zero or less still waits one frame. Never ends while
// the time scale is 0.
struct Seconds {
  float seconds = 0.f;
};

// Unscaled time: keeps counting while the game is paused with time scale 0.
struct RealSeconds {
  float seconds = 0.f;
};

// Resumes in the next frame's routine slot; never in the frame of the co_await.
struct NextFrame {};

// Resumes after this frame's rendering (or the next frame's, when awaited at the end of a frame).
struct EndOfFrame {};

// Resumes after the next fixed step's physics; at time scale 0 no step runs, so it waits.
struct WaitForFixedUpdate {};

// Checked once per frame in the routine slot; resumes the first time the predicate is true.
struct WaitUntil {
  std::function<bool()> predicate;
};

// Checked once per frame in the routine slot; resumes the first time the predicate is false.
struct WaitWhile {
  std::function<bool()> predicate;
};

}  // namespace engine
