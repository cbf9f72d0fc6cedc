/*
 * Runs a staged fight steered by flags. The first walk ends by arming the first gun; from then on
 * Update picks a walk or an attack whenever the boss is idle, and isAttack stays set until the
 * walk's completion or EndAttackAfter releases it. The guns report hits, finished attacks and
 * their own death through the callbacks given to InitGunBS. A gun's death either opens the next
 * stage or, on certain levels, starts the flight.
 */
#include "game/combat/enemies/BossSupper.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/enemies/BossFlight.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/combat/enemies/LaserSkill.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"
#include "game/util/SpineMaterialPropertyBlock.h"
#include "game/util/StressReceiver.h"

namespace {

void SetBarShown(HealthBar* bar, bool value) {
  if (bar) bar->gameObject()->SetActive(value);
}

}  // namespace

void BossSupper::Awake() {
  EnemyBase::Awake();
  restScale_ = transform()->localScale();
}

void BossSupper::OnEnable() {
  EnemyBase::OnEnable();
  // The same object can be enabled again, so the flags of its last fight are put back here:
  // without this it would start with dead guns or still marked as fleeing.
  isGoIn = true;
  fleeing_ = false;
  isMoving = isAttack = false;
  transform()->SetLocalScale(restScale_);
  ShowLasers(false);
  gun1Alive = gun2Alive = true;
  SoundsManager* sounds = SoundsManager::Instance();
  sounds->PlaySoundBossBgm(1.f);
  sounds->StopBgm();
}

void BossSupper::OnDisable() {
  if (SoundsManager::Exists()) SoundsManager::Instance()->StopSoundBossBgm();
  EnemyBase::OnDisable();
}

void BossSupper::InitEnemy() {
  EnemyBase::InitEnemy();
  // The body's blows (the lasers) use the catalogue's damage as it stands; only its hit points
  // grow with the level.
  if (const EnemyUnit* unit = UnitData::Instance()->GetDataEnemy(type)) atk = unit->baseDame;
  // The bar and the body's collider stay off until InitGun3, because only the guns are targets
  // before that.
  SetBarShown(healthBar.Get(), false);
  if (auto* body = colBoss.Get()) body->SetEnabled(false);
  // Copied after atk has been put back to the catalogue value. On level 9 with a baseDame of 10,
  // the base initialisation gives 55, while the lasers must get 10.
  DynamicValue::laser_damage = atk;
  EventDispatcherExtension::PostEvent(this, EventID::BOSS_INIT);
}

void BossSupper::MovePosition() {
  Trigger("Walk");
  if (!IsAlive()) return;
  engine::Vector3 destination;
  if (!PickRouteDestination(destination, "boss")) return;
  isMoving = true;
  const float seconds = engine::Vectors::Distance(transform()->position(), destination) / moveSpeed;
  engine::Tweens::Move(transform(), destination, seconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    isMoving = isAttack = false;
    // Only the walk in goes past this line; later walks just clear the flags, so the first gun is
    // armed once per appearance.
    if (!isGoIn) return;
    isGoIn = false;
    if (GunBS1* gun = gunBS1.Get())
      gun->InitGunBS([this] { OnGunHit(); }, [this] { OnGunEndAttack1(); }, [this] { OnGun1Die(); });
  });
}

void BossSupper::Update() {
  // The base counts down the pending rest first, so a rest that ends in this frame clears isAttack
  // and the boss can choose again at once.
  EnemyBase::Update();
  if (isAttack || isMoving || isGoIn || fleeing_ || !IsAlive()) return;
  TrainBase* t = train.Get();
  if (!t || !t->IsAlive()) return;
  isAttack = true;
  // The draw is 0 to 98, so 71 of 99 results (0 to 70) walk and 28 attack.
  if (engine::Random::Range(0, kDecisionRange) < kWalkBelow) {
    MovePosition();
  } else {
    BossAttack();
  }
}

void BossSupper::BossAttack() {
  if (gun1Alive) {
    Trigger(atk1_trigger_name.c_str());
    if (GunBS1* gun = gunBS1.Get()) {
      gun->GunAttack();
      // isAttack stays set here; the gun's end callback starts the rest that clears it.
      return;
    }
  } else if (gun2Alive) {
    Trigger(atk2_trigger_name.c_str());
    if (GunBS2* gun = gunBS2.Get()) {
      gun->GunAttack();
      return;
    }
  } else {
    // This attack has no gun to report back: its animation's attack and end stages switch the
    // lasers and start the rest in HandleEvent.
    Trigger(atk3_trigger_name.c_str());
    return;
  }
  // A template without that weapon: rest as after its attack instead of standing still forever.
  EndAttackAfter(gun1Alive ? timeDelayAtk1 : timeDelayAtk2);
}

void BossSupper::HandleEvent(AnimStage stage) {
  if (stage == AnimStage::shaking) {
    SoundsManager::Instance()->PlaySound(Sound::boss_toilet_foot_step, 1.f);
    if (auto* shake = engine::FindObjectOfType<StressReceiver>()) shake->InduceStress(kShakeStress);
    return;
  }
  // While a gun lives, attack and end stages are ignored, since the gun's callback ends the
  // attack; acting on them would light the lasers too early.
  if (!InLaserPhase()) return;
  if (stage == AnimStage::attack) {
    if (!IsAlive()) return;
    SoundsManager::Instance()->PlaySound(Sound::boss_toilet_atk3, 1.f);
    ShowLasers(true);
  } else if (stage == AnimStage::end) {
    ShowLasers(false);
    EndAttackAfter(timeDelayAtk3);
  }
}

void BossSupper::OnGunHit() { Trigger("hit"); }

void BossSupper::OnGunEndAttack1() { EndAttackAfter(timeDelayAtk1); }

void BossSupper::OnGunEndAttack2() { EndAttackAfter(timeDelayAtk2); }

void BossSupper::OnGun1Die() {
  const int level = GameData::userData.curentLevelNum;
  // With the default values this is level 1 or 5. gun1Alive stays true on this path, so
  // InLaserPhase remains false and the body cannot be hurt during the flight.
  if (level == levelAppear1 || level == levelAppear0) {
    RunAway();
    return;
  }
  gun1Alive = false;
  if (GunBS2* gun = gunBS2.Get())
    gun->InitGunBS([this] { OnGunHit(); }, [this] { OnGunEndAttack2(); }, [this] { OnGun2Die(); });
}

void BossSupper::OnGun2Die() {
  if (GameData::userData.curentLevelNum == levelAppear2) {
    RunAway();
    return;
  }
  // With both flags down InLaserPhase turns true, which opens OnTakeDame and the laser stages.
  gun2Alive = false;
  InitGun3();
}

void BossSupper::InitGun3() {
  SetBarShown(healthBar.Get(), true);
  if (auto* body = colBoss.Get()) body->SetEnabled(true);
  // The bar can start full because OnTakeDame has turned away the earlier hits, leaving currHp at
  // maxHp.
  if (auto* bar = healthBar.Get()) bar->Init(maxHp);
}

void BossSupper::OnTakeDame(int value, bool isCritical) {
  // The body is armoured until both guns are gone, whoever deals the blow (bullets, bombs).
  if (!InLaserPhase() || fleeing_ || !IsAlive()) return;
  EnemyBase::OnTakeDame(value, isCritical);
  if (auto* bar = healthBar.Get()) bar->DecreaseHp(value, isCritical);
  if (auto* flash = hitChangeColor.Get()) flash->ChangeColorOnHit();
  Trigger("hit");
}

void BossSupper::Die() {
  SoundsManager* sounds = SoundsManager::Instance();
  sounds->PlaySoundBg(0.2f, Sound::bg);
  sounds->PlaySound(Sound::boss_toilet_die, 1.f);
  ShowLasers(false);
  EnemyBase::Die();
}

void BossSupper::RunAway() {
  if (fleeing_) return;
  fleeing_ = true;
  // The kill is posted as the flight starts, not at its end. Coins and experience are paid below
  // because EnemyBase::Die, which normally pays them, does not run for a boss that flees.
  EventDispatcherExtension::PostEvent(this, EventID::ENEMY_DIE);
  SetBarShown(healthBar.Get(), false);
  SetColliderEnabled(false);
  if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(coinClaim);
  DynamicValue::Exp_In_Level += expClaim;
  // Twice as fast as it walks: it has lost its gun.
  BossFlight::Begin(*this, 0.5f, [this] { Despawn(); });
}

void BossSupper::ShowLasers(bool value) {
  for (LaserSkill* beam : {laser1.Get(), laser2.Get()})
    if (beam) beam->gameObject()->SetActive(value);
}

void BossSupper::EndAttackAfter(float seconds) {
  // Uses the single step slot of EnemyBase, so a second call replaces the rest still pending, and
  // disabling the boss drops it.
  ScheduleStep(seconds, [this] { isAttack = false; });
}
