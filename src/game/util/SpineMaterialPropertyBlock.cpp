#include "game/util/SpineMaterialPropertyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/util/Extentions.h"

void SpineMaterialPropertyBlock::Start() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  block_.Clear();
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
