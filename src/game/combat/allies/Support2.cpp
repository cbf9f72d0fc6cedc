/*
 * Boards by the shared climb, then holds a large gun ready and fires single shells, using the base
 * class for steps, contacts and the rest between shots. Boarding ends by raising the gun and
 * allowing fire; leaving forbids fire first, lowers the gun, and climbs down after a delay. Unlike
 * the base burst, a shot here is complete within Shoot, so only the rest remains for Update to
 * count.
 */
#include "game/combat/allies/Support2.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TrainBase.h"

void Support2::AnimGoOnTrain(std::function<void(int)> callback, bool /*isCarRun*/) {
  StoreCallback(std::move(callback));
  MoveAnim();
  std::vector<Step>& steps = NewSteps();
  AddClimbAboardSteps(steps);
  steps.push_back(Do([this] {
    Turn(true);
    GunReadyAmin();
    canShoot = true;
    FinishPath(0);
  }));
  RunNewSteps();
}

void Support2::AnimGoOffTrain(std::function<void(int)> callback) {
  canShoot = false;
  StoreCallback(std::move(callback));
  GunTakeBack();
  // The gun goes down first; the climb starts once it is lowered.
  DelayAction(kLeaveDelaySeconds, [this] {
    // The step list is fetched inside the delayed call because it is one shared scratch list:
    // another path built during the wait would clear it.
    std::vector<Step>& steps = NewSteps();
    AddClimbDownSteps(steps);
    steps.insert(steps.end(), {Do([this] { MoveAnim(); }), WalkStep(0), ArriveStep(1)});
    RunNewSteps();
  });
}

void Support2::HitFallAmin() {
  canShoot = false;
  PlayOnce(0, hit_fall, kHitFallSpeed, [this](engine::TrackEntry) { canShoot = true; });
}

void Support2::AttackAmin() {
  PlayOnce(0, shoot, 1.f, nullptr);
  // Back to holding the gun ready once the shot has played, rather than freezing on its last frame.
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get(); sk && sk->valid())
    sk->state().AddAnimation(0, idleShoot, true, 0.f);
}

void Support2::Shoot(engine::Vector3 target) {
  if (isShotting) return;
  isShotting = true;
  AttackAmin();
  CreateBullets(target);
  // isShotting stays set until Update has counted this rest down, so contact steps in between do
  // not fire again.
  StartRest(shootingCooldown);
}

void Support2::CreateBullets(engine::Vector3 targetPos) {
  SoundsManager::Instance()->PlaySound(Sound::support2_shoot, 1.f);
  engine::Transform* muzzle = bulletSpawnPos.Get();
  if (!muzzle) muzzle = transform();
  if (bulletTemplate.empty()) return;
  engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(bulletTemplate, muzzle->position(), muzzle->rotation());
  if (!go) return;
  if (BulletBase* bullet = go->GetComponent<BulletBase>()) {
    // The shell gets a fixed position, not the enemy itself, and its fields are filled before
    // OnSpawned so that they hold this shot's values when it runs.
    bullet->target = targetPos;
    bullet->source = DamageLedger::FromSupport(supportType);
    bullet->atkBullet = baseDame;
    bullet->OnSpawned();
  } else {
    engine::Debug::LogError("bullet prefab '{}' has no BulletBase", bulletTemplate);
  }
}

// Left empty on purpose of the pose: the base handler would clear the tracks and play idle,
// dropping the gun-ready loop.
void Support2::OnEndTurn(engine::Component* /*sender*/, void* /*data*/) {}

void Support2::GunReadyAmin() {
  PlayOnce(0, takeGun, 1.f, [this](engine::TrackEntry) { PlayLoop(0, idleShoot, 1.f); });
}

void Support2::GunTakeBack() {
  PlayOnce(0, takeGun, -1.f, [this](engine::TrackEntry) { JumpAnim(); });
}

engine::Transform* Support2::PathRoot() const {
  TrainBase* t = train.Get();
  return t ? t->posSuport2.Get() : nullptr;
}
