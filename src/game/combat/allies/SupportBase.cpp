/*
 * Drives a support on the train through walks, aiming and firing, using one skeleton and the
 * tweens of its own transform. A walk is a list of steps, each handing control to the next when
 * its work or tween ends, and the last one sets the pose and reports through the stored callback.
 * Once boarding has set canShoot, contact steps pick a target and start a burst; Update then
 * counts the remaining shots and the rest that clears isShotting. Derived kinds bring their own
 * path root, walks and shots but share these helpers.
 */
#include "game/combat/allies/SupportBase.h"

#include <memory>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/data/UnitData.h"
#include "game/util/Extentions.h"

void SupportBase::Awake() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  // The bone is what AnimLookAtTarget moves; if it is not found the support still fires, only
  // without aiming its skeleton.
  if (sk && !boneName.empty()) bone = sk->FindBone(boneName);
  // Its moves run on three tracks with a listener or two each: room for them from the start,
  // so a move first played mid-fight allocates nothing.
  if (sk && sk->valid()) sk->state().Reserve(kSkeletonEntriesReserved, kSkeletonListenersReserved);
}

void SupportBase::OnEnable() {
  IdleAmin();
  EventDispatcherExtension::RegisterListener(this, EventID::END_WAVE,
                                             EventListener::Bind<&SupportBase::OnEndTurn>(this));
  // Fire stays forbidden until a boarding walk reaches its last step, so a support does not shoot
  // while still on its way.
  canShoot = false;
  PlayFx(fxAppear.Get());
}

void SupportBase::OnDisable() {
  // A support switched off mid-burst or mid-rest must be able to fire when it comes back.
  burstShotsLeft_ = 0;
  // Below zero means no rest is running, so Update leaves isShotting alone; it is therefore
  // cleared here by hand.
  restTimer_ = -1.f;
  isShotting = false;
  ClearAnimation();
  KillTweens();
  // Paths waiting for a tween just killed have ended; one whose step is running goes on.
  for (Chain& chain : chains_)
    if (chain.running == 0) chain.done = true;
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::END_WAVE, EventListener::Bind<&SupportBase::OnEndTurn>(this));
}

// A burst and its rest follow each other: while shots are left only the burst timer runs, and the
// frame that fires the last shot starts the rest without counting it yet.
void SupportBase::Update() {
  const float dt = engine::Time::deltaTime();
  if (burstShotsLeft_ > 0) {
    burstTimer_ -= dt;
    // A loop, so a long frame catches up: with 0.05 s left and a frame of 0.12 s the timer goes to
    // -0.07, one shot fires, adding the gap gives -0.02, and the second shot fires in the same
    // frame.
    while (burstShotsLeft_ > 0 && burstTimer_ <= 0.f) {
      CreateBullets(burstTarget_);
      if (--burstShotsLeft_ > 0) {
        burstTimer_ += kBurstGapSeconds;
      } else {
        StartRest(shootingCooldown);
      }
    }
    return;
  }
  if (restTimer_ < 0.f) return;
  restTimer_ -= dt;
  if (restTimer_ <= 0.f) {
    restTimer_ = -1.f;
    isShotting = false;
  }
}

// The time must be zero or more: a negative value reads as no rest, and isShotting would stay set.
void SupportBase::StartRest(float seconds) { restTimer_ = seconds; }

void SupportBase::OnTriggerEnter(engine::Collider* other) { OnContact(other); }
void SupportBase::OnTriggerStay(engine::Collider* other) { OnContact(other); }

void SupportBase::Init(SupportType type) {
  PlayLoop(0, idle, 1.f);
  supportType = type;
  // Without a record for this type the damage and cooldown already in the fields stay in use.
  if (const SupportUnit* unit = UnitData::Instance()->GetDataSupport(type)) {
    baseDame = unit->baseDame;
    shootingCooldown = unit->shootingCooldown;
  }
}

// The Do steps finish at once and set the pose for the tween step after them. Order matters: the
// door opens before the first jump, and the turn to the left comes only after the second.
void SupportBase::AnimGoOnTrain(std::function<void(int)> callback, bool isCarRun) {
  StoreCallback(std::move(callback));
  MoveAnim();
  RunSteps({
      WalkStep(1),
      Do([this, isCarRun] {
        if (TrainBase* t = train.Get()) isCarRun ? t->OpenCloseDoorRun() : t->OpenCloseDoorIdle();
        JumpAnim();
      }),
      JumpStep(2, 3),
      Do([this] { JumpAnim(); }),
      JumpStep(4, 5),
      Do([this] {
        MoveAnim();
        Turn(true);
      }),
      WalkStep(6),
      Do([this] { MoveAnim(); }),
      WalkStep(7),
      Do([this] { JumpAnim(); }),
      JumpStep(8, 9),
      WalkStep(10),
      Do([this] {
        IdleAmin();
        // Set before FinishPath, whose callback may start a leaving walk that clears canShoot; the
        // other way round the support could fire while walking away.
        canShoot = true;
        FinishPath(0);
      }),
  });
}

void SupportBase::AnimGoOffTrain(std::function<void(int)> callback) {
  // Cleared before the first step so that contacts met along the way start no new burst.
  canShoot = false;
  Turn(false);
  StoreCallback(std::move(callback));
  MoveAnim();
  RunSteps({
      WalkStep(9),
      Do([this] {
        if (TrainBase* t = train.Get()) t->OpenCloseDoorIdle();
        JumpAnim();
      }),
      JumpStep(8, 7),
      Do([this] {
        Turn(true);
        MoveAnim();
      }),
      WalkStep(6),
      WalkStep(5),
      Do([this] { JumpAnim(); }),
      JumpStep(4, 3),
      Do([this] { JumpAnim(); }),
      JumpStep(2, 1),
      Do([this] { MoveAnim(); }),
      WalkStep(0),
      ArriveStep(1),
  });
}

void SupportBase::HitFallAmin() {
  // Drops a shot still playing on track 2 together with its completion, which would call IdleAmin
  // and wipe out hit_fall.
  ClearAnimation();
  canShoot = false;
  PlayOnce(0, hit_fall, 1.f, [this](engine::TrackEntry) {
    canShoot = true;
    IdleAmin();
  });
}

void SupportBase::AttackAmin() {
  PlayOnce(1, aim, 1.f, nullptr);
  // Only the shot's completion returns to idle; IdleAmin clears all tracks, so the aim pose on
  // track 1 goes with it.
  PlayOnce(2, shoot, 1.f, [this](engine::TrackEntry) { IdleAmin(); });
}

void SupportBase::OnContact(engine::Collider* other) {
  if (!canShoot || !other) return;
  const engine::Vector3 target = other->transform()->position();
  // Tested before the target kind, as it needs only a position and spares the component lookup.
  if (IsNearCar(target)) return;
  if (IsTarget(other)) Shoot(target);
}

bool SupportBase::IsTarget(engine::Collider* other) {
  // An enemy settles the answer alone: a dead one is refused without asking the plugged-in
  // filters, which see only colliders with no EnemyBase above them.
  if (EnemyBase* enemy = other->gameObject()->GetComponentInParent<EnemyBase>()) return enemy->IsAlive();
  return (extraTargets && extraTargets(other)) || (collectibleTargets && collectibleTargets(other));
}

void SupportBase::Shoot(engine::Vector3 target) {
  if (isShotting) return;
  isShotting = true;
  AttackAmin();
  AnimLookAtTarget(target);
  // Must come before the burst fields are set below, since it zeroes burstShotsLeft_ and would
  // cancel the new burst.
  CancelDelays();
  SoundsManager::Instance()->PlaySound(Sound::support1_shoot, 1.f);
  // All three shots go to where the target was when the burst began.
  CreateBullets(target);
  burstTarget_ = target;
  // The first shot has just been fired, so two remain. With the default 0.2 s cooldown they follow
  // at about 0.05 and 0.1 s, and isShotting clears at about 0.3 s.
  burstShotsLeft_ = 2;
  burstTimer_ = kBurstGapSeconds;
  restTimer_ = -1.f;
}

void SupportBase::CreateBullets(engine::Vector3 targetPos) {
  AnimLookAtTarget(targetPos);
  engine::Transform* muzzle = bulletSpawnPos.Get();
  if (!muzzle) muzzle = transform();
  if (bulletTemplate.empty()) return;
  engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(bulletTemplate, muzzle->position(), muzzle->rotation());
  if (!go) return;
  go->transform()->LookAt(targetPos);
  if (BulletBase* bullet = go->GetComponent<BulletBase>()) {
    bullet->source = DamageLedger::FromSupport(supportType);
    bullet->atkBullet = baseDame;
    // Source and damage are written first so that OnSpawned runs with this shot's values.
    bullet->OnSpawned();
  } else {
    engine::Debug::LogError("bullet prefab '{}' has no BulletBase", bulletTemplate);
  }
}

void SupportBase::OnEndTurn(engine::Component* /*sender*/, void* /*data*/) {
  // Aims at a point 10 units against the transform's right axis, which puts the aim bone back to a
  // level direction.
  AnimLookAtTarget(transform()->position() - 10.f * transform()->right());
  IdleAmin();
}

void SupportBase::LoseIdleAmin() {
  canShoot = false;
  ClearAnimation();
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
    sk->state().SetAnimation(0, hit_fall, false);
    // Queued behind hit_fall with no delay, so the fall plays once and then passes into the
    // looping defeat pose.
    sk->state().AddAnimation(0, lose_idle, true, 0.f);
  }
}

void SupportBase::WinAmin() {
  ClearAnimation();
  PlayLoop(0, win, 1.f);
}

void SupportBase::LoseAmin() {
  ClearAnimation();
  PlayOnce(0, lose, 1.f, nullptr);
}

float SupportBase::GetTimeMove(engine::Vector3 posEnd) const {
  // Measured from the present position, so it must be called when the move starts: 6 units at
  // speed 3 give 2 s. A speed of zero or less gives 0 and avoids the division.
  return moveSpeed > 0.f ? engine::Vectors::Distance(transform()->position(), posEnd) / moveSpeed : 0.f;
}

void SupportBase::MoveAnim() { PlayLoop(0, run, 2.f); }

void SupportBase::JumpAnim() {
  PlayLoop(0, jump, 2.f);
  SoundsManager::Instance()->PlaySound(Sound::jump, 1.f);
}

void SupportBase::IdleAmin() {
  // All tracks are cleared, not just track 0, because aim and shoot run on tracks 1 and 2 and
  // would go on playing over the idle pose.
  ClearAnimation();
  PlayLoop(0, idle, 1.f);
}

void SupportBase::Turn(bool facingLeft) {
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->skeleton().scaleX = facingLeft ? -1.f : 1.f;
}

void SupportBase::AnimLookAtTarget(engine::Vector3 enemy) {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk || !bone) return;
  const engine::Vector3 local = sk->transform()->InverseTransformPoint(enemy);
  // The bone lives in skeleton space, which Turn mirrors through scaleX. Facing left, a target at
  // local x -4 becomes -4 * -1 = 4 before the mirroring turns it back.
  bone->x = local.x * sk->skeleton().scaleX;
  bone->y = local.y * sk->skeleton().scaleY;
}

bool SupportBase::IsNearCar(engine::Vector3 target) const {
  TrainBase* t = train.Get();
  // Compares x only: with the train at x 10, targets beyond 7.5 are refused. Without a train
  // nothing counts as near.
  return t && target.x > t->transform()->position().x - kNearCarDistance;
}

void SupportBase::RunSteps(std::initializer_list<Step> steps) {
  NewSteps().assign(steps);
  RunNewSteps();
}

std::vector<SupportBase::Step>& SupportBase::NewSteps() {
  newSteps_.clear();
  return newSteps_;
}

void SupportBase::RunNewSteps() {
  // Takes the first place whose path is done and has no step on the call stack, and adds one only
  // if there is none. With two paths under way a third gets place 2; once the first has run out,
  // the next path gets place 0.
  size_t at = 0;
  while (at < chains_.size() && !(chains_[at].done && chains_[at].running == 0)) ++at;
  if (at == chains_.size()) chains_.emplace_back();
  Chain& chain = chains_[at];
  // Swapping instead of copying hands the old list's room back to newSteps_ for the next path.
  chain.steps.swap(newSteps_);
  // A fresh serial makes callbacks left over from the place's earlier path fail the test in
  // RunStep.
  chain.serial = ++chainSerial_;
  chain.done = false;
  RunStep(static_cast<uint16_t>(at), chain.serial, 0);
}

void SupportBase::RunStep(uint16_t chain, uint32_t serial, uint16_t index) {
  Chain& c = chains_[chain];
  // Ignores a late callback, either from a path whose place has been taken since or from one that
  // OnDisable has ended.
  if (c.serial != serial || c.done) return;
  if (index >= c.steps.size()) {
    c.done = true;
    return;
  }
  // Keeps the place from being reused while a step from its list is executing; a swap would move
  // that step to newSteps_, where the next path's clear would destroy it.
  ++c.running;
  // A step may start another path, which may add a chain: the list may move, its steps do not.
  c.steps[index]([this, serial, chain, index] { RunStep(chain, serial, static_cast<uint16_t>(index + 1)); });
  // Looked up again by index because the step may have grown chains_, which leaves the reference c
  // dangling.
  --chains_[chain].running;
}

SupportBase::Step SupportBase::WalkStep(int point) {
  // The point is looked up when the step starts, so it reflects where the train is at that moment
  // rather than when the path was built.
  return [this, point](std::function<void()> next) { WalkTo(PathPoint(PathRoot(), point), std::move(next)); };
}

SupportBase::Step SupportBase::JumpStep(int a, int b) {
  return [this, a, b](std::function<void()> next) {
    engine::Transform* root = PathRoot();
    JumpThrough(PathPoint(root, a), PathPoint(root, b), std::move(next));
  };
}

void SupportBase::AddClimbAboardSteps(std::vector<Step>& steps) {
  steps.insert(steps.end(),
               {WalkStep(1), Do([this] { JumpAnim(); }), JumpStep(2, 3), Do([this] { JumpAnim(); }), JumpStep(4, 5)});
}

void SupportBase::AddClimbDownSteps(std::vector<Step>& steps) {
  steps.insert(steps.end(), {JumpStep(4, 3), Do([this] { JumpAnim(); }), JumpStep(2, 1)});
}

// The callback comes last, after the turn and the idle pose, so a walk it starts is not
// overwritten by them.
SupportBase::Step SupportBase::ArriveStep(int result) {
  return Do([this, result] {
    Turn(false);
    IdleAmin();
    FinishPath(result);
  });
}

engine::Vector3 SupportBase::PathPoint(engine::Transform* root, int index) const {
  if (!root || root->childCount() == 0) return transform()->position();
  // A shorter designer path ends at its last point, which is still the riding spot.
  return root->GetChild(std::min(index, root->childCount() - 1))->position();
}

void SupportBase::WalkTo(engine::Vector3 point, std::function<void()> then) {
  engine::Tweens::Move(transform(), point, GetTimeMove(point))
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(then));
}

void SupportBase::JumpThrough(engine::Vector3 a, engine::Vector3 b, std::function<void()> then) {
  // The two points go through a list kept between jumps: the tween copies them.
  jumpPoints_.assign({a, b});
  // The time is the straight distance to b, although the curve also passes through a, so a bent
  // jump moves somewhat faster than moveSpeed.
  engine::Tweens::Path(transform(), jumpPoints_, GetTimeMove(b), engine::PathType::CatmullRom, kPathResolution)
      .OnComplete(std::move(then));
}

void SupportBase::KillTweens() { engine::Tweens::Kill(transform()); }

void SupportBase::PlayOnce(int track, const std::string& animation, float timeScale,
                           engine::TrackEntry::Callback onComplete) {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  engine::TrackEntry entry = sk ? sk->state().SetAnimation(track, animation, false) : engine::TrackEntry{};
  if (!entry) {
    // Nothing to play (a logged content error): finish at once rather than hang the sequence.
    if (onComplete) onComplete(entry);
    return;
  }
  entry.SetTimeScale(timeScale);
  if (onComplete) entry.OnComplete(std::move(onComplete));
}

void SupportBase::PlayLoop(int track, const std::string& animation, float timeScale) {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  if (engine::TrackEntry entry = sk->state().SetAnimation(track, animation, true)) entry.SetTimeScale(timeScale);
}

// Pending completions go with their tracks, so code waiting for one must be restarted or reset by
// the caller.
void SupportBase::ClearAnimation() {
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get(); sk && sk->valid()) sk->state().ClearTracks();
}

void SupportBase::FinishPath(int result) {
  // Copied first: the callback may start the next walk and store a new one.
  std::function<void(int)> callback = actionAnim;
  if (callback) callback(result);
}

engine::Transform* SupportBase::PathRoot() const {
  TrainBase* t = train.Get();
  return t ? t->posSuport1.Get() : nullptr;
}

void SupportBase::DelayAction(float seconds, std::function<void()> action) {
  Extentions::StartDelayAction(this, seconds, std::move(action));
}

void SupportBase::CancelDelays() {
  // Stops all delayed calls of this support, including a leaving walk still waiting in
  // DelayAction, and the timers below because they are counted in Update and are not coroutines.
  engine::StopAllCoroutines(this);
  burstShotsLeft_ = 0;
  restTimer_ = -1.f;
}

void SupportBase::PlayFx(engine::ParticleEffect* fx) {
  if (fx) fx->Play();
}

void SupportBase::StopFx(engine::ParticleEffect* fx) {
  if (fx) fx->Stop();
}
