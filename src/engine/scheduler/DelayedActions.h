#pragma once
// One-shot actions run later on a host behaviour: thin wrappers over routines, so they end with
// the host's routines (the host's object deactivated or destroyed, StopAllCoroutines) and the
// action then never runs. Disabling only the script does not cancel them.

#include <functional>

#include "engine/scheduler/Routine.h"

namespace engine {

class Behaviour;

// After `seconds` of scaled game time (counted from the end of this frame).
RoutineHandle StartDelayAction(Behaviour* host, float seconds, std::function<void()> action);
// After `seconds` of real time: still fires while the game is paused with time scale 0.
RoutineHandle StartDelayActionRealTime(Behaviour* host, float seconds, std::function<void()> action);
// At the end of the current frame, after rendering.
RoutineHandle StartActionEndOfFrame(Behaviour* host, std::function<void()> action);

// The routines themselves: wait once, then run the action.
Routine Delay(std::function<void()> action, float seconds);
Routine DelayRealTime(std::function<void()> action, float seconds);
Routine DelayEndOfFrame(std::function<void()> action);

}  // namespace engine
