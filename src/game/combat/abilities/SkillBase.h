#pragma once
// Base of the skill objects of a level: each listens for its skill event while active and runs
// the effect. Reads the player's train damage stat; hears RUN_SKILL or RUN_SKILL2 (derived).

#include "engine/core/Behaviour.h"
#include "game/data/SkillType.h"

namespace engine {
class Component;
}

class SkillBase : public engine::Behaviour {
 public:
  SkillType skillType = SkillType::Skill_1;
  int damage = 100;

  void OnEnable() override;
  void OnDisable() override;

  // Activation and deactivation handlers (listener registration).
  virtual void OnActive() {}
  virtual void OnDeactive() {}
  virtual void InitSkill();
  virtual void RunSkill(engine::Component* sender, void* data);
  virtual void OnEndSkill() {}
};
