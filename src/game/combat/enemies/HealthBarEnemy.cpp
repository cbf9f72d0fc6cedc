/*
 * Follows its enemy through two subscriptions held while enabled: a hit redraws the bar and can
 * spawn a flying number, and death hides the bar. The fill is worked out from the enemy's own
 * points at each hit, so nothing is summed up here.
 */
#include "game/combat/enemies/HealthBarEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TextFly.h"

void HealthBarEnemy::Awake() { Prewarm(); }

// Room for the fill while the enemy is built (or made ready in its pool), rather than at its
// first hit.
void HealthBarEnemy::Prewarm() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!enemyBase) enemyBase = gameObject()->GetComponentInParent<EnemyBase>();
  matBlock.Reserve(1);
  if (engine::MeshRenderer* r = meshRenderer.Get()) r->ReservePropertyBlock(1);
}

void HealthBarEnemy::OnEnable() {
  EnemyBase* enemy = enemyBase.Get();
  if (!enemy) return;
  hitSubscription_ = enemy->onTakeDamage.Add([this](int value) { UpdateParams(value); });
  dieSubscription_ = enemy->onDie.Add([this] { HideHealthBar(); });
}

void HealthBarEnemy::OnDisable() {
  if (EnemyBase* enemy = enemyBase.Get()) {
    enemy->onTakeDamage.Remove(hitSubscription_);
    enemy->onDie.Remove(dieSubscription_);
  }
  hitSubscription_ = dieSubscription_ = 0;
}

void HealthBarEnemy::UpdateParams(int value) {
  EnemyBase* enemy = enemyBase.Get();
  if (!enemy) return;
  if (engine::MeshRenderer* r = meshRenderer.Get()) {
    if (!r->enabled()) r->SetEnabled(true);
    // 30 of 120 points give 0.25. The casts matter, since whole-number division would give 0 for
    // anything below full; a maxHp of 0 shows an empty bar.
    const float fill = enemy->maxHp > 0 ? static_cast<float>(enemy->currHp) / static_cast<float>(enemy->maxHp) : 0.f;
    matBlock.SetFloat("_Fill", fill);
    r->SetPropertyBlock(matBlock);
  }
  // An empty template name means no numbers; the bar has been updated by now.
  if (atkTextTemplate.empty()) return;
  engine::GameObject* number =
      engine::Pools::Get("Others").Spawn(atkTextTemplate, transform()->position(), transform()->rotation());
  if (!number) return;
  // Negated, so 12 damage is passed as -12.
  if (TextFly* fly = number->GetComponent<TextFly>()) fly->Init(-value, false);
}

void HealthBarEnemy::HideHealthBar() {
  // Only the renderer goes off; the object stays active and subscribed, and a later hit would show
  // the bar again.
  if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(false);
}
