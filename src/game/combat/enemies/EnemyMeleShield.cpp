/*
 * Puts shield points, refilled on each enable, in front of the enemy's own hit points; damage
 * reaches EnemyMele::OnTakeDame once they are used up.
 */
#include "game/combat/enemies/EnemyMeleShield.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void EnemyMeleShield::Awake() {
  EnemyMele::Awake();
  if (!animatorShield && shield) animatorShield = shield->GetComponent<engine::Animator>();
}

void EnemyMeleShield::OnEnable() {
  EnemyMele::OnEnable();
  currenthpShield = hpShield;
  if (engine::GameObject* s = shield.Get()) s->SetActive(true);
}

void EnemyMeleShield::OnTakeDame(int value, bool /*isCritical*/) {
  if (currenthpShield <= 0) {
    EnemyMele::OnTakeDame(value, false);
    return;
  }
  if (engine::Animator* a = animatorShield.Get()) a->SetTrigger("hit");
  const int had = currenthpShield;
  currenthpShield -= value;
  if (currenthpShield > 0) return;
  // Only the overflow passes on: 30 damage against 20 shield points hands over 30 - 20 = 10, and
  // an exact break hands over 0.
  EnemyMele::OnTakeDame(value - had, false);
  if (engine::Animator* a = animatorShield.Get()) a->SetTrigger("drop");
  DelayAction(kHideShieldSeconds, [this] {
    if (engine::GameObject* s = shield.Get()) s->SetActive(false);
  });
}
