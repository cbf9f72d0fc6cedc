#pragma once
// The last melee boss: dies like an ordinary enemy (ENEMY_DIE at death); its critical strike is
// either "Skill" or "Attack2" and does not shake the camera. Reads the b3 EnemyUnit.

#include "game/combat/enemies/BossMeleBase.h"

class BossFinal : public BossMeleBase {
 public:
  void Die() override;

 protected:
  const char* CriticalTrigger() override;
  bool ShakesOnCritical() const override { return false; }
};
