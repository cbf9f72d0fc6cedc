#pragma once
// A subsystem the frame loop calls at fixed slots (physics, scheduler, tweens, animation, ...).
// Systems are created on first use through Engine::System<T>() and run in ascending Order()
// within each slot, so the frame order never depends on which system happened to start first.

#include <cstdint>
#include <type_traits>

namespace engine {

class Engine;

// Who runs where within each frame slot, first to last: the one place the frame order is read.
// A system returns its enumerator from Order(). Values are spaced so a new system fits between
// two without renumbering; systems with the same value run in creation order.
enum class FixedStepOrder : int {
  Physics = 100,
  FixedStepWaits = 200,  // scheduler: routines waiting for the fixed step
};
enum class PreUpdateOrder : int {
  UIEvents = 50,       // pointer and text reach the UI before the behaviours' Update
  InvokeTimers = 100,  // scheduler: Invoke and InvokeRepeating
  TimedReturns = 120,  // pooled effects going back to their pools once their time is up
  Deliveries = 150,    // services handing results to the main thread (network, ads, haptics)
};
enum class PostUpdateOrder : int {
  Tweens = 100,
  SkeletonAnimation = 200,
  Routines = 300,  // scheduler: routines resumed after Update
  Animators = 400,
  Audio = 500,  // after everything above has had its chance to start a sound
};
enum class LateUpdateOrder : int {
  // The tween manager has one place for both of its slots.
  Tweens = static_cast<int>(PostUpdateOrder::Tweens),
  UILayout = 900,  // after the frame's tweens and scripts, before the front end draws
};
enum class EndOfFrameOrder : int {
  EndOfFrameRoutines = 100,  // scheduler: routines waiting for the end of the frame
};
enum class FrameEndOrder : int {
  InputEdges = 100,  // clears this frame's pressed and released edges
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Lower runs first within a slot; systems return an enumerator of the slot they work in.
  virtual int Order() const { return 0; }

  // Once per fixed step, after every FixedUpdate.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Before the behaviours' Update (main-thread deliveries, invoke timers).
  virtual void PreUpdate() {}
  // After the behaviours' Update (tweens, skeletons, routines, animators).
  virtual void PostUpdate() {}
  // After the behaviours' LateUpdate.
  virtual void LateUpdate() {}
  // After rendering: end-of-frame routines.
  virtual void EndOfFrame() {}
  // Very last step of a frame, e.g. clearing per-frame input edges.
  virtual void FrameEnd() {}

  // Which of the slots above a system of class T has its own work in: the frame loop calls a
  // system only in those (about twenty systems, most of them working in one or two slots). An
  // override it cannot see counts as work.
  enum Hook : uint8_t {
    kFixedStepHook = 1 << 0,
    kPreUpdateHook = 1 << 1,
    kPostUpdateHook = 1 << 2,
    kLateUpdateHook = 1 << 3,
    kEndOfFrameHook = 1 << 4,
    kFrameEndHook = 1 << 5,
    kAllHooks = 0x3F,
  };
  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedStep), void (EngineSystem::*)(float)>; })
      hooks |= kFixedStepHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::PreUpdate), void (EngineSystem::*)()>; })
      hooks |= kPreUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::PostUpdate), void (EngineSystem::*)()>; })
      hooks |= kPostUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (EngineSystem::*)()>; })
      hooks |= kLateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::EndOfFrame), void (EngineSystem::*)()>; })
      hooks |= kEndOfFrameHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FrameEnd), void (EngineSystem::*)()>; })
      hooks |= kFrameEndHook;
    return hooks;
  }

 protected:
  template <class SlotOrder>
  static constexpr int Place(SlotOrder place) {
    return static_cast<int>(place);
  }

 private:
  friend class Engine;
  uint8_t hooks_ = kAllHooks;  // set by Engine::System for the class it makes
};

}  // namespace engine
