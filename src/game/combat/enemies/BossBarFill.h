#pragma once
// Shows a boss's (or the train's) world-space HealthBar on the bar's own mesh renderer: writes the shown share of
// hit points into the material value "_Fill" whenever it changes, as the enemies' small bars do.
// Reads and posts nothing else.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
}
class HealthBar;

class BossBarFill : public engine::Behaviour {
 public:
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Awake() override;
  void Prewarm() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::MaterialPropertyBlock block_;
  float shownFill_ = -1.f;
};
