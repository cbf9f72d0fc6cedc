#pragma once
// The melee boss that holds a pet: at death it frees a Cat_1 pet (PetBase from `petTemplate`)
// and throws out an experience gem; the kill (ENEMY_DIE) is posted when it is despawned 5 s
// later. Reads the b2 EnemyUnit.

#include <string>

#include "game/combat/enemies/BossMeleBase.h"

class BossRob : public BossMeleBase {
 public:
  // Prefab name of the pet (a PetBase); empty = no pet.
  std::string petTemplate;

  static constexpr float kPetOffsetZ = -1.5f;
  static constexpr float kDespawnAfterDeathSeconds = 5.f;

  void Die() override;
  void Despawn() override;
};
