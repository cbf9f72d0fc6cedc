#pragma once
// A common enemy lighting up when a hit lands: each accepted hit writes a bright colour into the
// "_Black" value of its picture's property block (the window lights the picture's silhouette by
// it), fading to nothing over `seconds`; a hit during the fade lights it fully again. Hears its
// enemy's onTakeDamage while enabled; posts nothing. Cosmetic: no random numbers, no rules.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class EnemyBase;

class EnemyHitFlash : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // found on the object when not set
  engine::Ref<EnemyBase> enemyBase;            // found on the object or a parent when not set
  float seconds = 0.15f;
  // How brightly a fresh hit lights the silhouette (0..1).
  float strength = 0.85f;
  static constexpr const char* kProperty = "_Black";

  void Awake() override;
  void Prewarm() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Flash();
  // Brightness of the silhouette now: 0 when not flashing.
  float shown() const { return shown_; }

 private:
  void Show(float brightness);

  engine::MaterialPropertyBlock block_;
  float left_ = 0.f;
  float shown_ = 0.f;
  int subscription_ = 0;
};
