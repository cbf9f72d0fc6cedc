/*
 * Each LateUpdate computes the share of hit points left, held between 0 and 1, and touches the
 * renderer only when it differs from shownFill_.
 */
#include "game/combat/enemies/BossBarFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/train/HealthBar.h"

void BossBarFill::Awake() { Prewarm(); }

// Room for the fill in this block and the renderer's, so the first redraw writes it in place.
void BossBarFill::Prewarm() {
  if (!healthBar) healthBar = gameObject()->GetComponent<HealthBar>();
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  block_.Reserve(1);
  if (engine::MeshRenderer* mesh = meshRenderer.Get()) mesh->ReservePropertyBlock(1);
}

// -1 lies outside 0 to 1, so the next LateUpdate writes even a fill of 0.
void BossBarFill::OnEnable() { shownFill_ = -1.f; }

void BossBarFill::LateUpdate() {
  HealthBar* bar = healthBar.Get();
  engine::MeshRenderer* mesh = meshRenderer.Get();
  if (!bar || !mesh) return;
  const float fill =
      bar->maxHp > 0 ? std::clamp(static_cast<float>(bar->currentHp) / static_cast<float>(bar->maxHp), 0.f, 1.f) : 0.f;
  if (fill == shownFill_) return;
  shownFill_ = fill;
  // Reading the block first keeps the renderer's other property values.
  mesh->GetPropertyBlock(block_);
  block_.SetFloat("_Fill", fill);
  mesh->SetPropertyBlock(block_);
}
