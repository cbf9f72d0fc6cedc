#pragma once
// The gun boss's first weapon, a pair of blasters: on its attack clip's damage event the right
// barrel fires a bullet from the pool "Bullets" at the train and the left one follows 0.3 s
// later. Wrecks both blasters when destroyed. Posts no events.

#include <string>

#include "engine/core/Object.h"
#include "game/combat/enemies/GunBSBase.h"

namespace engine {
class Transform;
}

class GunBS1 : public GunBSBase {
 public:
  engine::Ref<engine::Transform> bulletSpawnPos;
  engine::Ref<engine::Transform> bulletSpawnPos2;
  // Prefab name of the blaster bullet in "Bullets".
  std::string bulletTemplate;
  engine::Ref<engine::Animator> gunL;
  engine::Ref<SpineMaterialPropertyBlock> hitchangeColor_gun_left;
  engine::Ref<engine::GameObject> fxDieL;
  // The left blaster's skeleton; wears the wrecked skin with the right one.
  engine::Ref<engine::SkeletonAnimation> skeletonLeft;

  static constexpr float kSecondShotSeconds = 0.3f;
  static inline const char* const kSecondShotCall = "SecondShot";

  void OnEnable() override;
  void OnDisable() override;
  void HandleEvent(AnimStage stage) override;
  void OnTakeDame(int value, bool isCritical) override;
  void Die() override;

 private:
  void Fire(engine::Transform* barrel);
};
