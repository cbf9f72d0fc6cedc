/*
 * Keeps the renderer's material in step with replacementEnabled and writes phase to its property
 * block on each Update. A changed flag is noticed by comparing it with previousEnabled, so it
 * takes effect at the next Update.
 */
#include "game/util/SpineMaterialReplacement.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void SpineMaterialReplacement::Start() {
  if (!skeletonRenderer) skeletonRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  previousEnabled = replacementEnabled;
  SetReplacementEnabled(replacementEnabled);
  block_.Clear();
}

void SpineMaterialReplacement::Update() {
  if (auto* renderer = skeletonRenderer.Get()) {
    block_.SetFloat(phasePropertyName, phase);
    renderer->SetPropertyBlock(block_);
  }
  if (previousEnabled != replacementEnabled) SetReplacementEnabled(replacementEnabled);
  previousEnabled = replacementEnabled;
}

// The override map is updated even when there is no renderer.
void SpineMaterialReplacement::SetReplacementEnabled(bool enabled) {
  if (enabled) {
    overrides_[originalMaterial] = replacementMaterial;
  } else if (auto it = overrides_.find(originalMaterial); it != overrides_.end()) {
    overrides_.erase(it);
  }
  // The renderer draws the overridden material in place of the original one.
  if (auto* renderer = skeletonRenderer.Get()) {
    // Swaps only when the renderer holds the expected material, so a third one assigned elsewhere
    // is left in place and repeated calls change nothing.
    if (enabled && renderer->material == originalMaterial) {
      renderer->material = replacementMaterial;
    } else if (!enabled && renderer->material == replacementMaterial) {
      renderer->material = originalMaterial;
    }
  }
}
