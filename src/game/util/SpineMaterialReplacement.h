#pragma once
// Swaps a skeleton renderer's material for a replacement while enabled and animates the
// replacement's fill phase every frame. Reads its designer materials; posts and hears no events.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
}

class SpineMaterialReplacement : public engine::Behaviour {
 public:
  std::string originalMaterial;
  std::string replacementMaterial;
  bool replacementEnabled = true;
  engine::Ref<engine::MeshRenderer> skeletonRenderer;
  std::string phasePropertyName = "_FillPhase";
  float phase = 1.f;
  bool previousEnabled = false;

  void Start() override;
  void Update() override;

  // The renderer's custom overrides: original material → the material drawn instead.
  const std::map<std::string, std::string, std::less<>>& customMaterialOverride() const { return overrides_; }

 private:
  void SetReplacementEnabled(bool enabled);

  engine::MaterialPropertyBlock block_;
  std::map<std::string, std::string, std::less<>> overrides_;
};
