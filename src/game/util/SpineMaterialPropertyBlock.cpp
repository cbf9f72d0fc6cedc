#include "game/util/SpineMaterialPropertyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/util/Extentions.h"

// The renderer is found on creation so a hit in the frame of a spawn still flashes.
void SpineMaterialPropertyBlock::Awake() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
}

void SpineMaterialPropertyBlock::Start() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
}

void SpineMaterialPropertyBlock::OnDisable() {
  if (!isChanging) return;
  isChanging = false;
  WriteColor(defauldColors);
}

void SpineMaterialPropertyBlock::ChangeColorOnHit() {
  if (isChanging || !isActiveAndEnabled()) return;
  isChanging = true;
  engine::StopAllCoroutines(this);
  WriteColor(hitColors);
  Extentions::StartDelayAction(this, timeInterval, [this] {
    WriteColor(defauldColors);
    Extentions::StartDelayAction(this, kCoolDownSeconds, [this] { isChanging = false; });
  });
}

void SpineMaterialPropertyBlock::WriteColor(const engine::Color& color) {
  block_.SetColor(colorPropertyName, color);
  if (auto* renderer = meshRenderer.Get()) renderer->SetPropertyBlock(block_);
}
