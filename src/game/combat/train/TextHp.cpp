/*
 * Listens to the enemy's damage event only while enabled and passes each hit on negated, since
 * TextFly reads a positive number as healing.
 */
#include "game/combat/train/TextHp.h"

#include "engine/core/GameObject.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TextFly.h"

void TextHp::Awake() {
  if (!enemyBase) enemyBase = gameObject()->GetComponentInParent<EnemyBase>();
  if (!textFly) textFly = gameObject()->GetComponentInParent<TextFly>();
}

void TextHp::OnEnable() {
  // A zero id means not subscribed, so enabling again without a disable adds no second handler.
  if (auto* enemy = enemyBase.Get(); enemy && subscription_ == 0)
    subscription_ = enemy->onTakeDamage.Add([this](int value) { OnEnemyTakeDamage(value); });
}

void TextHp::OnDisable() {
  if (auto* enemy = enemyBase.Get(); enemy && subscription_ != 0) enemy->onTakeDamage.Remove(subscription_);
  subscription_ = 0;
}

// The number shows the damage of the hit, not the hit points it took off.
void TextHp::OnEnemyTakeDamage(int value) {
  if (auto* fly = textFly.Get()) fly->Init(-value, false);
}
