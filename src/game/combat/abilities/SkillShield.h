#pragma once
// The shield skill: for live_time seconds the train takes no damage, and every blocked hit or
// projectile entering the shield plays its "hit" reaction. Sets DynamicValue::car_have_shield;
// hears RUN_SKILL2.

#include "engine/core/Object.h"
#include "game/combat/abilities/SkillBase.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

class SkillShield : public SkillBase {
 public:
  engine::Ref<engine::Animator> animator;  // taken from this object when empty
  engine::Ref<engine::GameObject> shield;
  float live_time = 5.f;
  engine::Ref<engine::Collider> coll;  // taken from this object when empty

  void Awake() override;
  void OnActive() override;
  void OnDeactive() override;
  void RunSkill(engine::Component* sender, void* data) override;
  void OnEndSkill() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void BlockAtk();
};
