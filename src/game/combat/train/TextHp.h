#pragma once
// Feeds the hits an enemy accepts into a floating number kept in the enemy's own hierarchy.
// Hears the enemy's onTakeDamage while enabled; posts nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class EnemyBase;
class TextFly;

class TextHp : public engine::Behaviour {
 public:
  engine::Ref<EnemyBase> enemyBase;
  engine::Ref<TextFly> textFly;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnEnemyTakeDamage(int value);

 private:
  int subscription_ = 0;
};
