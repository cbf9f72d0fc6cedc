/*
 * Drives a repeating cycle of move, wait, attack and wait, and fires the bullet separately when
 * the animation reports its attack stage. The end of a move starts the first wait, and each later
 * step schedules the next. Both steps check IsAlive again, because the enemy may die during a
 * wait, and that ends the cycle.
 */
#include "game/combat/enemies/RangerEnemy.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TrainBase.h"

void RangerEnemy::HandleEvent(AnimStage stage) {
  // The shot of a clip that was already playing still leaves after a death, as designed.
  if (stage != AnimStage::attack) return;
  TrainBase* t = train.Get();
  engine::Transform* muzzle = bulletSpawnPos.Get();
  if (!t || !muzzle || bulletTemplate.empty()) return;
  engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(bulletTemplate, muzzle->position(), muzzle->rotation());
  if (!go) return;
  // The train's body is centred on its position: straight shots look there, arcs land there.
  const engine::Vector3 aim = t->transform()->position();
  // A straight bullet flies along its own forward axis, so it must be turned before its first
  // LateUpdate.
  go->transform()->LookAt(aim);
  if (BulletBase* bullet = go->GetComponent<BulletBase>()) {
    // These fields go in after Spawn, since the bullet's OnEnable clears shooter, and before
    // OnSpawned, which launches an arc at target and may multiply atkBullet.
    bullet->target = aim;
    bullet->shooter = type;
    bullet->atkBullet = atk;
    bullet->OnSpawned();
  } else {
    engine::Debug::LogError("bullet prefab '{}' has no BulletBase", bulletTemplate);
  }
}

void RangerEnemy::OnMoveComplete() { RangerAction(); }

void RangerEnemy::RangerAction() {
  if (!IsAlive()) return;
  ScheduleStep(timeDelayAction, [this] { RangerAtk(); });
}

void RangerEnemy::RangerAtk() {
  if (!IsAlive()) return;
  if (haveCrosshair) {
    if (TrainBase* t = train.Get()) AnimLookAtTarget(t->transform()->position());
  }
  Trigger("Attack");
  ScheduleStep(timeDelayAction, [this] { MovePosition(); });
}

void RangerEnemy::AnimLookAtTarget(engine::Vector3 target) {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  engine::Bone* b = sk->FindBone(boneName);
  if (!b) return;
  const engine::Vector3 local = sk->transform()->InverseTransformPoint(target);
  // The bone lives in unflipped skeleton space: with scaleX at -1, a local x of 3 becomes -3.
  b->x = local.x * sk->skeleton().scaleX;
  b->y = local.y * sk->skeleton().scaleY;
}
