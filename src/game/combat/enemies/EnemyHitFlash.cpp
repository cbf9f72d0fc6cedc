#include "game/combat/enemies/EnemyHitFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/EnemyBase.h"

void EnemyHitFlash::Awake() { Prewarm(); }

// Room for the one value while the enemy is built (or made ready in its pool), not at its first
// hit.
void EnemyHitFlash::Prewarm() {
  if (!sprite) sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!enemyBase) enemyBase = gameObject()->GetComponentInParent<EnemyBase>();
  block_.Reserve(1);
  if (engine::SpriteRenderer* s = sprite.Get()) s->ReservePropertyBlock(1);
}

void EnemyHitFlash::OnEnable() {
  if (EnemyBase* enemy = enemyBase.Get()) subscription_ = enemy->onTakeDamage.Add([this](int) { Flash(); });
}

void EnemyHitFlash::OnDisable() {
  if (EnemyBase* enemy = enemyBase.Get()) enemy->onTakeDamage.Remove(subscription_);
  subscription_ = 0;
  // An enemy back in its pool must not come out lit.
  left_ = 0.f;
  if (shown_ > 0.f) Show(0.f);
}

void EnemyHitFlash::Flash() {
  left_ = seconds;
  Show(strength);
}

void EnemyHitFlash::Update() {
  if (left_ <= 0.f) return;
  left_ = std::max(0.f, left_ - engine::Time::deltaTime());
  Show(seconds > 0.f ? strength * left_ / seconds : 0.f);
}

void EnemyHitFlash::Show(float brightness) {
  shown_ = brightness;
  block_.SetColor(kProperty, {brightness, brightness, brightness, 1.f});
  if (engine::SpriteRenderer* s = sprite.Get()) s->SetPropertyBlock(block_);
}
