#pragma once
// Sits on an enemy's model and turns the clip events its animator delivers (OnDamaging,
// OnDamagingCritical, EndAnim, Shaking) into AnimStage calls of `action`. Owns nothing else;
// reads the clip table only through the animator; posts no events.

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/combat/enemies/AnimStage.h"

class AnimationEvent : public engine::Behaviour {
 public:
  std::function<void(AnimStage)> action;

  void OnDamaging() { Send(AnimStage::attack); }
  void OnDamagingCritical() { Send(AnimStage::attack_critical); }
  void EndAnim() { Send(AnimStage::end); }
  void Shaking() { Send(AnimStage::shaking); }

  void OnAnimationEvent(std::string_view eventName) override;

 private:
  void Send(AnimStage stage) {
    if (action) action(stage);
  }
};
