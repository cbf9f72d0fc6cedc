/*
 * Carries an enemy through one life and back to its pool. InitEnemy must run after each enabling:
 * it sets the strength, the train and the animation listener that OnDisable takes away.
 * HandelAction then starts the walk, OnTakeDame lowers currHp and calls Die when it runs out, and
 * Die leaves a timer that calls Despawn. Delays between actions go through one pending step, which
 * Update counts down.
 */
#include "game/combat/enemies/EnemyBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scheduler/InvokeTimers.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/AnimationEvent.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"
#include "game/util/Extentions.h"
#include "game/util/SaturatingMath.h"

void EnemyBase::Awake() {
  // References already set on the template win; the search only fills the empty ones.
  if (!collider) collider = gameObject()->GetComponent<engine::Collider>();
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (!animEvent) animEvent = gameObject()->GetComponentInChildren<AnimationEvent>(true);
}

void EnemyBase::OnEnable() {
  // The list is remembered so that OnDisable leaves the very one joined here.
  listedIn_ = &ActiveEnemies::Current();
  listedIn_->Add(this);
}

void EnemyBase::OnDisable() {
  if (listedIn_) listedIn_->Remove(this);
  listedIn_ = nullptr;
  // Whatever could still call into this enemy is dropped here: step, animation listener, timers
  // and tweens. Left in place, it could act on the enemy's next life in the pool.
  pendingStep_ = nullptr;
  UnsubscribeEvents();
  engine::CancelInvoke(this);
  KillTweens();
}

void EnemyBase::Update() {
  if (!pendingStep_) return;
  stepTimer_ -= engine::Time::deltaTime();
  if (stepTimer_ > 0.f) return;
  // Moved out first: the step may schedule the next one.
  std::function<void()> step = std::move(pendingStep_);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared before the step
  // runs; clearing it afterwards would wipe a step just scheduled.
  pendingStep_ = nullptr;
  step();
}

void EnemyBase::ScheduleStep(float seconds, std::function<void()> step) {
  // Passing a null step cancels the loop, since Update returns while the slot is empty. A delay of
  // 0 runs at the next Update, not inside this call.
  pendingStep_ = std::move(step);
  stepTimer_ = seconds;
}

void EnemyBase::InitEnemy() {
  SetColliderEnabled(true);
  if (GameManager* gm = GameManager::Instance()) train = gm->trainBase;
  SubscribeEvents();
  isMoving = isAttack = false;
  fxDie.Reset();

  const EnemyUnit* unit = UnitData::Instance()->GetDataEnemy(type);
  if (!unit) return;  // the catalogue has logged it; the template's values stay
  const int n = GameData::userData.curentLevelNum;
  // This amounts to baseDame * (n + 2) / 2: a baseDame of 10 on level 3 gives (40 + 10) * 0.5 =
  // 25.
  atk = SaturateToInt(static_cast<double>(
      (static_cast<float>(unit->baseDame) * static_cast<float>(n + 1) + static_cast<float>(unit->baseDame)) * 0.5f));
  // Adds a tenth of the catalogue hp for each of n + 1 steps, dividing in whole numbers: hp 55 on
  // level 2 gives 165 / 10 = 16, plus 55 = 71. The 64-bit product cannot wrap before it is brought
  // back to int.
  maxHp = SaturateToInt(int64_t{unit->hp} * (int64_t{n} + 1) / 10 + unit->hp);
  currHp = maxHp;
}

void EnemyBase::HandleEvent(AnimStage /*stage*/) {}

void EnemyBase::OnTakeDame(int value, bool /*isCritical*/) {
  if (!IsAlive()) return;
  // currHp may go below zero: 10 less a hit of 15 leaves -5, and the ledger still gets the full
  // 15. Listeners see the lowered value before Die runs.
  currHp -= value;
  DamageLedger::EnemyTook(value);
  onTakeDamage(value);
  SoundsManager::Instance()->PlaySound(Sound::enemy_die, 1.f);
  if (!IsAlive()) Die();
}

void EnemyBase::Die() {
  // Must come before DieMove: it kills the tweens on this transform, so the walk no longer
  // competes with the death move, and running it later would stop that move too.
  KillTweens();
  DynamicValue::Exp_In_Level += expClaim;
  Trigger("Dead");
  SoundsManager::Instance()->PlaySound(Sound::enemy_die, 1.f);
  DieMove();
  onDie();
  if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(coinClaim);
  EventDispatcherExtension::PostEvent(this, EventID::ENEMY_DIE);
  if (!fxDieTemplate.empty()) {
    engine::SpawnPool& effects = engine::Pools::Get("Effects");
    fxDie = effects.Spawn(fxDieTemplate, transform()->position(), transform()->rotation());
    // The count identifies this showing. If the pool has spawned the effect again by the time of
    // Despawn, the count has grown, say from 3 to 4, and the effect is left alone.
    fxDieSpawn_ = effects.TimesSpawned(fxDie.Get());
  }
  // The body stays on the field until the timer below fires, and must not catch hits meant for the
  // living.
  SetColliderEnabled(false);
  engine::Invoke(this, kDespawnCall, kDespawnSeconds, [this] { Despawn(); });
}

void EnemyBase::DieMove() {
  engine::Tweens::MoveX(transform(), transform()->position().x + kDieMoveX, kDieMoveSeconds);
}

void EnemyBase::Despawn() {
  KillTweens();
  engine::StopAllCoroutines(this);
  if (engine::GameObject* fx = fxDie.Get()) {
    engine::SpawnPool& effects = engine::Pools::Get("Effects");
    // The effect goes back on its own before the enemy does and may since show another death:
    // only the showing this death started is ended here.
    if (effects.IsSpawned(fx) && effects.TimesSpawned(fx) == fxDieSpawn_) effects.Despawn(fx);
  }
  fxDie.Reset();
  engine::SpawnPool& enemys = engine::Pools::Get("Enemys");
  if (enemys.IsSpawned(gameObject())) {
    enemys.Despawn(gameObject());
  } else {
    // An enemy placed in the scene by hand has no pool to go back to; it just leaves the play.
    gameObject()->SetActive(false);
  }
}

void EnemyBase::HandelAction(engine::Transform* positions) {
  // Stored first, because MovePosition picks its destination from this route.
  movePositions = positions;
  MovePosition();
}

bool EnemyBase::PickRouteDestination(engine::Vector3& destination, const char* kind) {
  engine::Transform* point = RandomChild(movePositions.Get());
  if (!point) {
    engine::Debug::LogWarning("{} '{}' has no points to walk to", kind, gameObject()->name());
    return false;
  }
  const engine::Vector2 u = engine::Random::insideUnitCircle();
  const engine::Vector3 p = point->position();
  const float r = StaticValue::RadiusRandomPosInCircle;
  // The spread lies flat: u.y goes to z and the height stays the point's. With r = 2 and u = (0.5,
  // -0.5), a point at (10, 0, 4) gives (11, 0, 3).
  destination = engine::Vector3(p.x + r * u.x, p.y, p.z + r * u.y);
  return true;
}

void EnemyBase::MovePosition() {
  Trigger("Walk");
  if (!IsAlive()) return;
  engine::Vector3 destination;
  if (!PickRouteDestination(destination, "enemy")) return;
  isMoving = true;
  KillTweens();
  // Time follows from distance, so the pace is the same on long and short walks: 12 units at a
  // moveSpeed of 3 take 4 seconds.
  const float seconds = engine::Vectors::Distance(transform()->position(), destination) / moveSpeed;
  engine::Tweens::Move(transform(), destination, seconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    isMoving = isAttack = false;
    OnMoveComplete();
  });
}

void EnemyBase::OnMoveComplete() {}

void EnemyBase::Trigger(const char* name) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void EnemyBase::SetColliderEnabled(bool value) {
  if (engine::Collider* c = collider.Get()) c->SetEnabled(value);
}

void EnemyBase::KillTweens() { engine::Tweens::Kill(transform()); }

engine::Transform* EnemyBase::RandomChild(engine::Transform* root) {
  if (!root || root->childCount() == 0) return nullptr;
  return root->GetChild(engine::Random::Range(0, root->childCount()));
}

void EnemyBase::DelayAction(float seconds, std::function<void()> action) {
  Extentions::StartDelayAction(this, seconds, std::move(action));
}

void EnemyBase::SubscribeEvents() {
  // Assigned, not added, so initialising twice still leaves one listener. It holds a bare `this`,
  // which is why OnDisable has to clear it.
  if (AnimationEvent* e = animEvent.Get()) e->action = [this](AnimStage stage) { HandleEvent(stage); };
}

void EnemyBase::UnsubscribeEvents() {
  if (AnimationEvent* e = animEvent.Get()) e->action = nullptr;
}
