#pragma once
// A component with an enabled flag and the lifecycle hooks the engine calls. Hook order follows
// the original engine: Awake then OnEnable per script when its object becomes active, Start once
// before its first tick, FixedUpdate/Update/LateUpdate while active and enabled, OnDisable when
// it stops, OnDestroy at the end of the frame it was destroyed in.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

class Collider;
class Engine;

class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() final { return this; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Active in the hierarchy, enabled, and not being destroyed.
  bool isActiveAndEnabled() const { return enableCalled_ && !destroying_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts, delivered to every behaviour of both objects (enabled or not).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

  // A named event keyed in an animation clip playing on this object's animator.
  virtual void OnAnimationEvent(std::string_view /*eventName*/) {}

  // Changes whenever this behaviour's routines must end for good: its object leaves the
  // hierarchy's active set, it is destroyed, or StopAllCoroutines runs. The scheduler compares
  // it with the value a routine was started under.
  uint32_t routineEpoch() const { return routineEpoch_; }
  // Counts the times the enabled flag was switched off; a caller that remembers it can tell
  // whether the behaviour was disabled in between, even if it is enabled again now.
  uint32_t disableCount() const { return disableCount_; }
  void BumpRoutineEpoch() { ++routineEpoch_; }
  // True from the Destroy call on; such a behaviour never ticks or runs a routine again.
  bool isBeingDestroyed() const { return destroying_; }
  bool hasStarted() const { return started_; }
  bool hasAwoken() const { return awoken_; }

  // Which of FixedUpdate/Update/LateUpdate a behaviour type overrides, so the frame loop walks
  // only the behaviours that have work in a slot. An override it cannot see (a private one)
  // counts as present.
  enum TickHook : uint8_t { kFixedHook = 1, kUpdateHook = 2, kLateHook = 4, kAllHooks = 7 };
  // The engine's lists of behaviours to tick, one per slot; a list's hook bit is 1 << its index.
  enum class TickSlot : uint8_t { Fixed, Update, Late };
  static constexpr size_t kTickSlotCount = 3;
  template <class T>
  static constexpr uint8_t TickHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; })
      hooks |= kFixedHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; })
      hooks |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
      hooks |= kLateHook;
    return hooks;
  }
  // Which trigger messages a behaviour type overrides, so the physics world calls only those
  // (most behaviours of a fighting object hear none). Found like the tick hooks.
  enum ContactHook : uint8_t { kEnterHook = 1, kStayHook = 2, kExitHook = 4, kAllContactHooks = 7 };
  template <class T>
  static constexpr uint8_t ContactHooksOf() {
    using Message = void (Behaviour::*)(Collider*);
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Message>; }) hooks |= kEnterHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Message>; }) hooks |= kStayHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Message>; }) hooks |= kExitHook;
    return hooks;
  }
  uint8_t contactHooks() const { return contactHooks_; }

 protected:
  Behaviour() = default;
  // Leaves this behaviour out of the tick lists until ResumeTicks or its next enabling or
  // disabling: for one whose ticks have nothing left to do, such as a finished effect waiting
  // in its pool.
  void PauseTicks();
  void ResumeTicks();

 private:
  friend class Engine;
  friend class GameObject;

  // Object became active in the hierarchy (or the behaviour was added to an active object).
  void HandleActivated();
  // Object left the active hierarchy, or is being destroyed.
  void HandleDeactivated();
  // OnEnable ran (true) or OnDisable matched it (false); the engine's tick lists follow.
  void SetEnableCalled(bool value);
  // Whether the frame loop ticks it: started, enabled in an active object, not paused and not
  // being destroyed. The engine keeps a bit of it per tick list, updated at each change, so the
  // walk over the lists never reads a behaviour it will not tick.
  bool ticks() const { return started_ && enableCalled_ && !ticksPaused_ && !destroying_; }

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet matched it
  bool startQueued_ = false;
  bool destroying_ = false;
  bool ticksPaused_ = false;
  uint32_t routineEpoch_ = 0;
  uint32_t disableCount_ = 0;
  uint8_t tickHooks_ = kAllHooks;
  uint8_t contactHooks_ = kAllContactHooks;
  size_t tickIndex_[kTickSlotCount] = {0, 0, 0};  // place in the engine's list of each TickSlot
  Engine* tickEngine_ = nullptr;                  // the engine whose lists hold it
};

}  // namespace engine
