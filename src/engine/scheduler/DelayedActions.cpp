/*
 * The Start functions build a routine that suspends on a single wait and then calls the action,
 * and pass it to StartCoroutine with the host. An empty action still waits, but nothing is called.
 */
#include "engine/scheduler/DelayedActions.h"

#include "engine/scheduler/Scheduler.h"

namespace engine {

// The action is taken by value because the coroutine frame must own it across the suspension.
Routine Delay(std::function<void()> action, float seconds) {
  co_await Seconds{seconds};
  if (action) action();
}

Routine DelayRealTime(std::function<void()> action, float seconds) {
  co_await RealSeconds{seconds};
  if (action) action();
}

Routine DelayEndOfFrame(std::function<void()> action) {
  co_await EndOfFrame{};
  if (action) action();
}

RoutineHandle StartDelayAction(Behaviour* host, float seconds, std::function<void()> action) {
  return StartCoroutine(host, Delay(std::move(action), seconds));
}

RoutineHandle StartDelayActionRealTime(Behaviour* host, float seconds, std::function<void()> action) {
  return StartCoroutine(host, DelayRealTime(std::move(action), seconds));
}

RoutineHandle StartActionEndOfFrame(Behaviour* host, std::function<void()> action) {
  return StartCoroutine(host, DelayEndOfFrame(std::move(action)));
}

}  // namespace engine
