#include "game/util/SpineMaterialPropertyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "game/util/Extentions.h"

// The renderer is found on creation so a hit in the frame of a spawn still flashes.
void SpineMaterialPropertyBlock::Awake() { Prewarm(); }

// Room for the colour in this block and the renderer's, so the first hit writes it in place.
void SpineMaterialPropertyBlock::Prewarm() {
  FindRenderer();
  block_.Reserve(1);
  if (auto* renderer = renderer_.Get()) renderer->ReservePropertyBlock(1);
}

void SpineMaterialPropertyBlock::Start() { FindRenderer(); }

void SpineMaterialPropertyBlock::FindRenderer() {
  if (!meshRenderer) meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* mesh = meshRenderer.Get())
    renderer_ = mesh;
  else if (!renderer_)
    renderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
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
  if (!renderer_ || (meshRenderer && renderer_.Get() != meshRenderer.Get())) FindRenderer();
  if (auto* renderer = renderer_.Get()) renderer->SetPropertyBlock(block_);
}
