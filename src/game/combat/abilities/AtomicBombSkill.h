#pragma once
// The atomic bomb: a plane flies its path, drops the bomb at the third point, and each "Boom"
// event of the explosion damages every active, living enemy once. Reads the path points under
// rootPath and the clip events of the explosion; hears RUN_SKILL.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/abilities/SkillBase.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class EnemyBase;

class AtomicBombSkill : public SkillBase {
 public:
  static constexpr float kFlightSeconds = 3.f;
  static constexpr int kPathResolution = 10;
  static constexpr int kDropWaypoint = 2;
  static constexpr float kBombFallSeconds = 0.7f;
  static constexpr float kBombResetSeconds = 0.7f;
  static constexpr float kExplosionSpeed = 1.5f;

  engine::Ref<engine::GameObject> plane;
  engine::Ref<engine::GameObject> bomb;
  engine::Ref<engine::Transform> rootPath;
  engine::Ref<engine::Transform> targetBomb;
  engine::Ref<engine::Transform> startBomb;
  float flyTime = 4.f;
  std::vector<engine::Vector3> path;
  std::string run = "run";
  std::string drop_bomb = "drop_bomb";
  std::string fxBomExplosion = "explosion";
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::SkeletonAnimation> fxBomExplosionkeleton;
  std::string targetEventName = "Boom";

  void Start() override;
  void OnActive() override;
  void OnDeactive() override;
  void RunSkill(engine::Component* sender, void* data) override;
  void OnEndSkill() override {}

  // What the explosion's "Boom" does: shake, sound, and damage to every active living enemy.
  void Boom();

 private:
  void OnWaypoint(int index);
  std::vector<EnemyBase*> targets_;  // reused by every Boom
  static constexpr size_t kTargetsReserved = 256;
  static constexpr size_t kSkeletonEntriesReserved = 4;
  static constexpr size_t kSkeletonListenersReserved = 2;
  void OnBombLanded();
};
