/*
 * Runs the boss as a chain of tweens and timed steps, each starting the next from its completion
 * callback. In a fight Move runs the pattern path, AfterPattern waits and picks a charge or the
 * skill, and the clip events that reach HandleEvent deal the damage and schedule Move again.
 * CanTakeDame is off during both entrances and comes on when the second one reaches its talking
 * point. The steps of the fight recheck IsAlive, because the boss can die while one is pending.
 */
#include "game/combat/enemies/Boss5.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/InvokeTimers.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/util/SpineMaterialPropertyBlock.h"

namespace {

constexpr int kPathResolution = 10;

SoundsManager* Sounds() { return SoundsManager::Instance(); }

}  // namespace

void Boss5::OnEnable() {
  EnemyMele::OnEnable();
  transform()->SetLocalScale({1.f, 1.f, 1.f});
}

void Boss5::InitEnemy() {
  CanTakeDame = true;
  EnemyMele::InitEnemy();
  // Read after the base InitEnemy, so the bar starts from the maxHp in force then.
  if (HealthBar* bar = healthBar.Get()) bar->Init(maxHp);
  EventDispatcherExtension::PostEvent(this, EventID::BOSS_INIT);
}

void Boss5::ShowBar(bool shown) {
  if (HealthBar* bar = healthBar.Get()) bar->gameObject()->SetActive(shown);
}

void Boss5::Run(float blend) {
  if (engine::Animator* a = animator.Get()) {
    a->SetFloat("Blend Run", blend);
    a->SetTrigger("Run");
  }
}

void Boss5::Talk(const char* line) {
  if (actionTalk) actionTalk(line);
}

// Scripted in two strands: the run in takes 1.1 + 0.6 = 1.7 seconds, while the shout is timed from
// the call and comes at 5. The exit starts 2 seconds later and lasts 3, so the object is destroyed
// about 10 seconds after the call.
void Boss5::HandelActionFirstAppear(engine::Vector3 posHit, engine::Vector3 posEnd, engine::Vector3 posInit,
                                    std::function<void(const std::string&)> action) {
  CanTakeDame = false;
  // Kept in a field because the exit move reads it seconds later, from a nested callback.
  posEndAction = posInit;
  ShowBar(false);
  actionTalk = std::move(action);
  if (engine::Animator* a = animator.Get()) a->SetBool("IsFirstAppear", true);
  Trigger("Run");
  engine::Tweens::Move(transform(), posHit, kRunInSeconds).OnComplete([this, posEnd] {
    engine::Tweens::Move(transform(), posEnd, kStepInSeconds);
  });
  engine::Invoke(this, kShoutCall, kShoutAfterSeconds, [this] {
    Talk(kFirstLine);
    engine::Invoke(this, kLeaveCall, kLeaveAfterShoutSeconds, [this] {
      transform()->SetLocalScale({-1.f, 1.f, 1.f});  // faces away as it leaves
      Trigger("Run");
      engine::Tweens::Move(transform(), posEndAction, kRunOffSeconds).OnComplete([this] {
        // Timers and tweens capture this, so they are stopped before the object goes.
        engine::CancelInvoke(this);
        KillTweens();
        engine::Destroy(gameObject());
      });
    });
  });
}

void Boss5::HandelActionSecondAppear(engine::Vector3 posTalk, std::function<void(const std::string&)> action) {
  CanTakeDame = false;
  ShowBar(true);
  actionTalk = std::move(action);
  if (engine::Animator* a = animator.Get()) a->SetBool("IsFirstAppear", false);
  Trigger("Run");
  const float seconds = StaticValue::GetMoveTime(transform()->position(), posTalk, moveSpeed);
  engine::Tweens::Move(transform(), posTalk, seconds).OnComplete([this] {
    CanTakeDame = true;
    Trigger("Idle");
    Talk(kSecondLine);
    Move();
  });
}

void Boss5::Move() {
  if (!IsAlive()) return;
  pathAction = GetRandomPointAttack();
  engine::Transform* point = pathAction.Get();
  Run(-1.f);
  if (!point || point->childCount() < 2) {
    // A strike point without its two waypoints: the pattern is a rest where it stands.
    if (!point) engine::Debug::LogWarning("gold boss '{}' has no strike point on the train", gameObject()->name());
    AfterPattern();
    return;
  }
  patternPath_.assign({point->GetChild(0)->position(), point->GetChild(1)->position()});
  engine::Tweens::Path(transform(), patternPath_, kPatternSeconds, engine::PathType::CatmullRom, kPathResolution)
      .OnWaypointChange([this](int index) {
        if (index == 1) Run(1.f);
        if (index == 0) Run(-1.f);
      })
      .OnComplete([this] { AfterPattern(); });
}

void Boss5::AfterPattern() {
  if (!IsAlive()) return;
  if (engine::Animator* a = animator.Get()) a->SetFloat("Blend Run", 0.f);
  // The wait can outlast the boss, hence the second IsAlive test. A draw of 1 charges. After the
  // skill trigger nothing here calls Move; that is left to the clip events in HandleEvent.
  ScheduleStep(timeDelayAction, [this] {
    if (!IsAlive()) return;
    if (engine::Random::Range(0, 2) == 1) {
      ++charges_;
      MoveAtk();
    } else {
      ++skills_;
      Trigger("Skill");
    }
  });
}

void Boss5::MoveAtk() {
  if (!IsAlive()) return;
  engine::Transform* point = pathAction.Get();
  // Without a point the charge becomes another rest: AfterPattern waits timeDelayAction again and
  // draws anew.
  if (!point) {
    AfterPattern();
    return;
  }
  Run(1.f);
  const engine::Vector3 destination = point->position();
  // Dividing by moveSpeed, with the linear ease, gives a constant speed: 12 units at moveSpeed 4
  // take 3 seconds.
  const float seconds = engine::Vectors::Distance(transform()->position(), destination) / moveSpeed;
  engine::Tweens::Move(transform(), destination, seconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    if (IsAlive()) MeleAttack();
  });
}

void Boss5::HandleEvent(AnimStage stage) {
  if (!IsAlive()) return;
  TrainBase* t = train.Get();
  const DamageLedger::From from(type);
  auto strike = [this](Sound sound) {
    Sounds()->PlaySound(sound, 1.f);
    if (engine::ParticleEffect* fx = effAttack.Get()) fx->Play();
  };
  switch (stage) {
    case AnimStage::attack:
      strike(Sound::splash);
      if (t) t->OnTakeDame(atk, false, false);
      break;
    case AnimStage::attack_critical:
      strike(Sound::splash);
      if (t) t->OnTakeDame(atk, false, true);
      // This stage and the end stage restart the pattern; attack and shaking schedule nothing, so
      // they can precede either one in a clip without starting a second run.
      ScheduleStep(kAfterStrikeSeconds, [this] { Move(); });
      break;
    case AnimStage::end:
      strike(Sound::throw_knif);
      ThrowKnife();
      ScheduleStep(kAfterStrikeSeconds, [this] { Move(); });
      break;
    case AnimStage::shaking:
      strike(Sound::nuke_boom);
      // No damage, but the train's whole boss reaction: shake, supports knocked down, a 0.
      if (t) t->OnTakeDame(0, false, true);
      break;
    default:
      break;
  }
}

void Boss5::ThrowKnife() {
  TrainBase* t = train.Get();
  engine::Transform* hand = bulletSpawnPos.Get();
  if (!t || !hand || bulletTemplate.empty()) return;
  engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(bulletTemplate, hand->position(), hand->rotation());
  if (!go) return;
  go->transform()->LookAt(t->transform()->position());
  if (BulletBase* knife = go->GetComponent<BulletBase>()) {
    // Pooled objects can carry values from an earlier throw, so damage and shooter are written
    // before OnSpawned runs.
    knife->atkBullet = atk;
    knife->shooter = type;
    knife->OnSpawned();
  } else {
    engine::Debug::LogError("knife prefab '{}' has no BulletBase", bulletTemplate);
  }
}

void Boss5::OnTakeDame(int value, bool isCritical) {
  // Tested before anything else, so a hit during an entrance costs no hit points and shows neither
  // flash nor bar change.
  if (!CanTakeDame || !IsAlive()) return;
  EnemyBase::OnTakeDame(value, isCritical);
  if (auto* flash = hitChangeColor.Get()) flash->ChangeColorOnHit();
  if (HealthBar* bar = healthBar.Get()) bar->DecreaseHp(value, isCritical);
}

// Replaces the inherited death without calling it, so each effect is listed here. Timers and
// tweens stop before the Dead trigger; the collider goes off at once, while the object stays
// another 3 seconds for the clip and is then destroyed.
void Boss5::Die() {
  engine::CancelInvoke(this);
  ShowBar(false);
  KillTweens();
  Trigger("Dead");
  Sounds()->PlaySound(Sound::enemy_die, 1.f);
  onDie();
  if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(coinClaim);
  if (!fxDieTemplate.empty())
    fxDie = engine::Pools::Get("Effects").Spawn(fxDieTemplate, transform()->position(), transform()->rotation());
  SetColliderEnabled(false);
  engine::Destroy(gameObject(), kDestroyAfterDeathSeconds);
}
