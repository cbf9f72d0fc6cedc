/*
 * Runs a loop of strikes: MoveAtk tweens the enemy to its strike point, arrival starts the attack
 * clip, the clip's attack event comes back through HandleEvent to hurt the train, and Move then
 * backs off and schedules the next MoveAtk. The point is drawn once, at init, and kept in
 * pathAction for the later rounds. Steps that run after a wait check IsAlive again before they
 * act.
 */
#include "game/combat/enemies/EnemyMele.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/TrainBase.h"

void EnemyMele::InitEnemy() {
  EnemyBase::InitEnemy();
  // A null result is kept too: MoveAtk then warns and the loop does not start.
  pathAction = GetRandomPointAttack();
}

void EnemyMele::HandleEvent(AnimStage stage) {
  if (stage != AnimStage::attack || !IsAlive()) return;
  if (engine::ParticleEffect* fx = effAttack.Get()) fx->Play();
  // A named local, so it lives until the function returns and is in place while the train takes
  // the hit.
  const DamageLedger::From from(type);
  if (TrainBase* t = train.Get()) t->OnTakeDame(atk, false, false);
  ScheduleStep(timeDelayAction, [this] { Move(); });
}

void EnemyMele::HandelAction(engine::Transform* /*positions*/) {
  if (IsAlive()) MoveAtk();
}

void EnemyMele::MeleAttack() {
  SoundsManager::Instance()->PlaySound(Sound::boss_normal_atk, kAttackVolume);
  Trigger("Attack");
}

void EnemyMele::MoveAtk() {
  if (!IsAlive()) return;
  engine::Transform* point = pathAction.Get();
  if (!point) {
    engine::Debug::LogWarning("enemy '{}' has no strike point on the train", gameObject()->name());
    return;
  }
  Trigger("Walk");
  const engine::Vector3 destination = point->position();
  // Time follows distance, so the pace is the same from anywhere: 6 units at moveSpeed 2 take 3 s.
  const float seconds = engine::Vectors::Distance(transform()->position(), destination) / moveSpeed;
  engine::Tweens::Move(transform(), destination, seconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    // Arrival ends the walk. A boss striking again from where it stands arrives in the frame it
    // set "Walk", and that trigger, still pending, would cut the strike before its blow lands.
    if (engine::Animator* a = animator.Get()) a->ResetTrigger("Walk");
    MeleAttack();
  });
}

void EnemyMele::Move() {
  if (!IsAlive()) return;
  engine::Transform* point = pathAction.Get();
  if (!point) return;
  Trigger("Walk");
  // With the default delay of 2 s, a blow is followed by 2 s of standing, 3 s of backing off and 2
  // s more before the next walk.
  auto again = [this] {
    if (IsAlive()) ScheduleStep(timeDelayAction, [this] { MoveAtk(); });
  };
  if (point->childCount() < 2) {
    // A strike point without its back-off waypoints: rest where it stands, then strike again.
    again();
    return;
  }
  backOffPath_.assign({point->GetChild(0)->position(), point->GetChild(1)->position()});
  engine::Tweens::Path(transform(), backOffPath_, kBackOffSeconds, engine::PathType::CatmullRom, 10).OnComplete(again);
}

engine::Transform* EnemyMele::GetRandomPointAttack() {
  TrainBase* t = train.Get();
  if (!t) return nullptr;
  // A type without a case of its own strikes at the common melee points.
  switch (type) {
    case EnemyType::b1:
    case EnemyType::b2:
    case EnemyType::b3:
      return RandomChild(t->rootPointHitBoss.Get());
    case EnemyType::b5:
      return RandomChild(t->rootPointHitBoss5.Get());
    default:
      return RandomChild(t->rootPointHitMele.Get());
  }
}
