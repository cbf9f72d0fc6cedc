#pragma once
// A subsystem the frame loop calls at fixed slots (physics, scheduler, tweens, animation, ...).
// Systems are created on first use through Engine::System<T>() and run in ascending Order()
// within each slot, so the frame order never depends on which system happened to start first.

namespace engine {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Lower runs first within a slot. Keep the values documented in Engine.h.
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
};

}  // namespace engine
