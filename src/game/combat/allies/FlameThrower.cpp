/*
 * Contact steps of the flame's trigger become collectible burns or enemy hits, both starting one
 * cooldown that holds back enemy hits only.
 */
#include "game/combat/allies/FlameThrower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/enemies/EnemyBase.h"

void FlameThrower::OnDisable() {
  // The cooldown's delayed call ends with the object; a flame coming back must be able to hit.
  isHitEnemy = false;
  coolDownLeft_ = 0.f;
}

void FlameThrower::Update() {
  if (!isHitEnemy) return;
  coolDownLeft_ -= engine::Time::deltaTime();
  // With hitCoolDown 0.1 and frames of 0.04 s the count runs 0.06, 0.02, -0.02, so the third frame
  // frees the next hit.
  if (coolDownLeft_ <= 0.f) isHitEnemy = false;
}

void FlameThrower::OnTriggerEnter(engine::Collider* other) { OnContact(other); }
void FlameThrower::OnTriggerStay(engine::Collider* other) { OnContact(other); }

void FlameThrower::OnContact(engine::Collider* other) {
  if (!canAttack || !other) return;
  if (burnCollectible && burnCollectible(other, damage)) {
    isHitEnemy = true;
    StartCoolDown();
    return;
  }
  EnemyBase* enemy = other->gameObject()->GetComponentInParent<EnemyBase>();
  if (!enemy || !enemy->IsAlive() || isHitEnemy) return;
  isHitEnemy = true;
  // Stays in scope through OnTakeDame, so the damage is dealt while the ledger entry for Type_3 is
  // in force.
  const DamageLedger::By by(DamageSource::Type_3);
  enemy->OnTakeDame(damage, false);
  StartCoolDown();
}

void FlameThrower::StartCoolDown() { coolDownLeft_ = hitCoolDown; }
