#pragma once
// A ranged enemy: wanders between the points of its route, aims its skeleton's bone at the train
// and shoots a bullet from the pool "Bullets" on its attack clip's damage event. Reads the bullet
// prefab named by `bulletTemplate`; posts nothing beyond EnemyBase.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyBase.h"

namespace engine {
class SkeletonAnimation;
struct Bone;
}  // namespace engine

class RangerEnemy : public EnemyBase {
 public:
  engine::Ref<engine::Transform> bulletSpawnPos;
  std::string bulletTemplate;
  float timeDelayAction = 2.f;
  std::string boneName = "aim";
  engine::Bone* bone = nullptr;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  bool haveCrosshair = true;

  void HandleEvent(AnimStage stage) override;
  void OnMoveComplete() override;

  virtual void RangerAtk();
  void AnimLookAtTarget(engine::Vector3 target);
  void RangerAction();
};
