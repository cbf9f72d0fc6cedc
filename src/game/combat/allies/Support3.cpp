/*
 * Keeps one continuous flame burning instead of firing bullets: contact steps reach Shoot through
 * the base class, which aims the flame and lights it if it is out. The FlameThrower does the
 * damage with values copied in Init, and isShotting here means that the flame is lit, with no
 * timed rest to clear it. Each END_WAVE or ENEMY_DIE event leads to a range check that either
 * leaves the flame on or puts it out.
 */
#include "game/combat/allies/Support3.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/allies/FlameThrower.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"

void Support3::OnEnable() {
  SupportBase::OnEnable();
  // SupportBase::OnEnable already listens for END_WAVE; this adds a second event for the same
  // handler, and the virtual call reaches the override below.
  EventDispatcherExtension::RegisterListener(this, EventID::ENEMY_DIE,
                                             EventListener::Bind<&SupportBase::OnEndTurn>(this));
}

void Support3::OnDisable() {
  // A flame left burning would keep its looping sound after the support has gone.
  if (isShotting) {
    if (FlameThrower* flame = flameThrower.Get()) flame->canAttack = false;
    StopFx(flamethrowerFx.Get());
    if (SoundsManager::Exists()) SoundsManager::Instance()->StopFlame();
    isShotting = false;
  }
  // Comes after the block above because it clears isShotting, which tells that block whether a
  // flame is lit.
  SupportBase::OnDisable();
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::ENEMY_DIE, EventListener::Bind<&SupportBase::OnEndTurn>(this));
}

void Support3::Init(SupportType type) {
  SupportBase::Init(type);
  if (FlameThrower* flame = flameThrower.Get()) {
    flame->damage = baseDame;
    // The support's cooldown serves as the gap between flame hits: 10 damage with 0.2 s makes at
    // most about 50 damage per second.
    flame->hitCoolDown = shootingCooldown;
  }
}

void Support3::AnimGoOnTrain(std::function<void(int)> callback, bool /*isCarRun*/) {
  StoreCallback(std::move(callback));
  MoveAnim();
  std::vector<Step>& steps = NewSteps();
  AddClimbAboardSteps(steps);
  steps.push_back(Do([this] {
    Turn(true);
    IdleAmin();
    canShoot = true;
    FinishPath(0);
  }));
  RunNewSteps();
}

void Support3::AnimGoOffTrain(std::function<void(int)> callback) {
  canShoot = false;
  StoreCallback(std::move(callback));
  JumpAnim();
  std::vector<Step>& steps = NewSteps();
  AddClimbDownSteps(steps);
  steps.insert(steps.end(), {Do([this] { MoveAnim(); }), WalkStep(0), ArriveStep(1)});
  RunNewSteps();
}

void Support3::HitFallAmin() {
  // Cleared first: the flaming pose's pending "shoot" completion would otherwise return to idle,
  // dropping hit_fall and its completion, and leave the support down for good.
  ClearAnimation();
  canShoot = false;
  FlameThrower* flame = flameThrower.Get();
  if (flame) flame->canAttack = false;
  StopFx(flamethrowerFx.Get());
  PlayOnce(0, hit_fall, kHitFallSpeed, [this](engine::TrackEntry) {
    canShoot = true;
    if (FlameThrower* f = flameThrower.Get()) f->canAttack = true;
    PlayFx(flamethrowerFx.Get());
  });
}

void Support3::Shoot(engine::Vector3 target) {
  AnimLookAtTarget(target);
  AttackAmin();
  FlameThrower* flame = flameThrower.Get();
  // Aim and flame direction are renewed on each call, so the flame follows its target; the lines
  // after the isShotting test only light it.
  if (flame) flame->transform()->LookAt(target);
  if (isShotting) return;
  if (flame) flame->canAttack = true;
  PlayFx(flamethrowerFx.Get());
  isShotting = true;
  SoundsManager::Instance()->PlaySoundFlame(1.f);
}

// Has a side effect: when no living enemy is closer than kFlameRange it clears isShotting, which
// lets the next Shoot light the flame again. An enemy at 11.9 units counts, one at exactly 12 does
// not.
bool Support3::CheckEnemyInRange() {
  static thread_local std::vector<EnemyBase*> enemies;
  enemies.clear();
  engine::Engine::Current().FindObjectsOfType(enemies);
  const engine::Vector3 here = transform()->position();
  for (EnemyBase* enemy : enemies)
    if (enemy->IsAlive() && engine::Vectors::Distance(here, enemy->transform()->position()) < kFlameRange) return true;
  isShotting = false;
  return false;
}

void Support3::OnEndTurn(engine::Component* /*sender*/, void* /*data*/) {
  if (CheckEnemyInRange()) return;
  if (FlameThrower* flame = flameThrower.Get()) flame->canAttack = false;
  StopFx(flamethrowerFx.Get());
  ClearAnimation();
  // IdleAmin also starts the idle loop on track 0, so the support does not stay in its firing pose
  // once the flame is out.
  IdleAmin();
  SoundsManager::Instance()->StopFlame();
}

engine::Transform* Support3::PathRoot() const {
  TrainBase* t = train.Get();
  return t ? t->posSuport3.Get() : nullptr;
}
