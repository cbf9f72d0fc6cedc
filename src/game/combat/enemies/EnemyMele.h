#pragma once
// A melee enemy: walks to a strike point on the train, hits it when its attack clip's damage
// event comes, backs off along the strike point's two waypoints and comes again. Reads the
// train's strike point roots; posts nothing beyond EnemyBase.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyBase.h"

namespace engine {
class ParticleEffect;
}

class EnemyMele : public EnemyBase {
 public:
  float timeDelayAction = 2.f;
  engine::Ref<engine::ParticleEffect> effAttack;
  engine::Ref<engine::Transform> pathAction;

  static constexpr float kBackOffSeconds = 3.f;
  static constexpr float kAttackVolume = 2.f;

  void InitEnemy() override;
  void HandleEvent(AnimStage stage) override;
  void HandelAction(engine::Transform* movePositions) override;

  virtual void MeleAttack();
  virtual void MoveAtk();
  virtual void Move();
  engine::Transform* GetRandomPointAttack();

 private:
  // Its two waypoints, sized when the enemy is built, so even its first back-off allocates nothing.
  std::vector<engine::Vector3> backOffPath_ = std::vector<engine::Vector3>(2);
};
