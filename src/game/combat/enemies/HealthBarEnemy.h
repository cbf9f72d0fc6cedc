#pragma once
// The small bar over a common enemy: shows its remaining hit points through a material property
// block on its own mesh renderer and floats each accepted hit as a number from the pool "Others".
// Hears its enemy's onTakeDamage and onDie while enabled; posts nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
}  // namespace engine
class EnemyBase;

class HealthBarEnemy : public engine::Behaviour {
 public:
  engine::MaterialPropertyBlock matBlock;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<EnemyBase> enemyBase;
  // Prefab name of the floating number (a TextFly) in "Others"; empty = no numbers.
  std::string atkTextTemplate;

  void Awake() override;
  void Prewarm() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateParams(int value);
  void HideHealthBar();

 private:
  int hitSubscription_ = 0;
  int dieSubscription_ = 0;
};
