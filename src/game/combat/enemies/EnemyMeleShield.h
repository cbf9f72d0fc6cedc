#pragma once
// A melee enemy behind a shield that takes the hits until its points run out; the overflow of the
// breaking hit reaches the enemy and the shield drops. Reads `hpShield` from its template; the
// shield object's animator plays "hit" and "drop".

#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyMele.h"

class EnemyMeleShield : public EnemyMele {
 public:
  engine::Ref<engine::GameObject> shield;
  int currenthpShield = 0;
  int hpShield = 50;
  engine::Ref<engine::Animator> animatorShield;

  static constexpr float kHideShieldSeconds = 2.2f;

  void Awake() override;
  void OnEnable() override;
  void OnTakeDame(int value, bool isCritical) override;
};
