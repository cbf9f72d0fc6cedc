/*
 * Registers the derived skill's listener on enable, then copies the player's current train damage
 * into damage.
 */
#include "game/combat/abilities/SkillBase.h"

#include "game/data/GameData.h"

void SkillBase::OnEnable() {
  OnActive();
  InitSkill();
}

void SkillBase::OnDisable() { OnDeactive(); }

void SkillBase::InitSkill() { damage = GameData::userData.Train.TrainDamage; }

void SkillBase::RunSkill(engine::Component*, void*) {}
