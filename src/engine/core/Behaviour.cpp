/*
 * Turns changes of the enabled flag and of the object's active state into paired OnEnable and
 * OnDisable calls. Both paths share enableCalled_, set before the hook runs, so a nested change
 * inside a hook sees the new state.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Counted even when the return below skips the hooks.
  if (!value) ++disableCount_;
  GameObject* go = gameObject();
  if (!awoken_ || destroying_ || !go || !go->activeInHierarchy() || go->underConstruction_) return;
  if (value) {
    if (!enableCalled_) {
      SetEnableCalled(true);
      OnEnable();
      if (!started_ && !startQueued_) Engine::Current().QueueStart(this);
    }
  } else if (enableCalled_) {
    SetEnableCalled(false);
    OnDisable();
  }
}

void Behaviour::HandleActivated() {
  if (destroying_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
    // Awake may have destroyed this behaviour or deactivated its object.
    if (destroying_ || !gameObject()->activeInHierarchy()) return;
  }
  if (enabled_ && !enableCalled_) {
    SetEnableCalled(true);
    OnEnable();
    if (!started_ && !startQueued_ && !destroying_) Engine::Current().QueueStart(this);
  }
}

void Behaviour::SetEnableCalled(bool value) {
  enableCalled_ = value;
  ticksPaused_ = false;
  if (tickEngine_) tickEngine_->NoteTicking(this);
}

void Behaviour::PauseTicks() {
  if (ticksPaused_) return;
  ticksPaused_ = true;
  if (tickEngine_) tickEngine_->NoteTicking(this);
}

void Behaviour::ResumeTicks() {
  if (!ticksPaused_) return;
  ticksPaused_ = false;
  if (tickEngine_) tickEngine_->NoteTicking(this);
}

void Behaviour::HandleDeactivated() {
  // Bumped even for a disabled behaviour; SetEnabled leaves the epoch alone, so switching the flag
  // off does not end routines.
  ++routineEpoch_;
  if (enableCalled_) {
    SetEnableCalled(false);
    OnDisable();
  }
}

}  // namespace engine
