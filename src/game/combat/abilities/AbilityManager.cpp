/*
 * Applies the ability picks of a run, one method per pick. Each plays the booster sound, changes
 * the train, the gun or the run state in DynamicValue, and records the pick. Healing goes straight
 * to the train, damage and speed are written to both the gun and the run state, and shot changes
 * go to the run state, which the gun then re-reads. Train and gun are looked up on enable; when
 * one is absent its step is skipped, but the pick is still recorded.
 */
#include "game/combat/abilities/AbilityManager.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"
#include "game/data/UnitData.h"

namespace {

constexpr float kHealPercent = 0.3f;
constexpr int kFullHeal = 9999999;
// A rate at or above this is not raised any further by attack-speed picks.
constexpr float kAtkSpeedGate = 100.f;

void PlayBoosterSound() { SoundsManager::Instance()->PlaySound(Sound::train_booster, 1.f); }

void Record(AbilityType type) { DynamicValue::AddBoosterInListBR(UnitData::Instance()->GetDataAbility(type)); }

void PlayFx(const engine::Ref<engine::ParticleEffect>& fx) {
  if (auto* effect = fx.Get()) effect->Play();
}

}  // namespace

void AbilityManager::OnEnable() { InitBase(); }

void AbilityManager::InitBase() {
  currentTrain = engine::FindObjectOfType<TrainBase>();
  currentGun = engine::FindObjectOfType<GunController>();
}

void AbilityManager::IncreaseHp() {
  PlayBoosterSound();
  // The cast drops the fraction: a maxHp of 105 gives 31.5, so 31 is healed.
  if (TrainBase* train = currentTrain.Get()) train->IncreaseHp(static_cast<int>(train->maxHp * kHealPercent));
  Record(AbilityType::Healing);
}

void AbilityManager::IncreaseFullHp() {
  PlayBoosterSound();
  if (TrainBase* train = currentTrain.Get()) train->IncreaseHp(kFullHeal);
  Record(AbilityType::Full_Healing);
}

void AbilityManager::IncreaseMaxHp() {
  PlayBoosterSound();
  // The share is taken from the maximum as it stands at this pick, not from a starting value.
  if (TrainBase* train = currentTrain.Get()) train->IncreaseMaxHp(static_cast<int>(train->maxHp * kHealPercent));
  Record(AbilityType::Increased_hp);
}

void AbilityManager::IncreaseAtkDame() {
  PlayBoosterSound();
  if (TrainBase* train = currentTrain.Get()) PlayFx(train->fxPwAtk);
  if (GunController* gun = currentGun.Get()) {
    // Each pick builds on the damage left by the last one, rounded down: 50 with a bonus of 0.25
    // gives 62.5, stored as 62. The run state and the gun get the same number so that they agree.
    const int a = static_cast<int>(gun->baseDame * StaticValue::bonus_damage_percent + gun->baseDame);
    DynamicValue::currentAtk = a;
    gun->baseDame = a;
  }
  Record(AbilityType::Increase_damage);
}

void AbilityManager::IncreaseAtkDameX2() {
  PlayBoosterSound();
  if (TrainBase* train = currentTrain.Get()) PlayFx(train->fxPwAtk);
  // Looked up afresh, so the pick reaches the gun in the scene now, even if it was replaced since
  // OnEnable.
  currentGun = engine::FindObjectOfType<GunController>();
  if (GunController* gun = currentGun.Get()) {
    // Adds to the run's attack value, where IncreaseAtkDame replaces it. With currentAtk 0,
    // baseDame 50 and a bonus of 0.25 the result is 0 + 75 = 75; with currentAtk 50 it is 125.
    const int a = DynamicValue::currentAtk +
                  static_cast<int>(gun->baseDame * StaticValue::bonus_damage_percent * 2.f + gun->baseDame);
    DynamicValue::currentAtk = a;
    gun->baseDame = a;
  }
  Record(AbilityType::Big_Increase_damage);
}

void AbilityManager::IncreaseAtkSpeed() {
  PlayBoosterSound();
  if (TrainBase* train = currentTrain.Get()) PlayFx(train->fxPwAtk);
  currentGun = engine::FindObjectOfType<GunController>();
  if (GunController* gun = currentGun.Get()) {
    const float rate = gun->shootingCooldown;
    // The run value is a sum that starts at zero: a rate of 2 with a bonus of 0.25 makes it 2.5 on
    // the first pick, and the gun takes that over below.
    if (rate < kAtkSpeedGate) DynamicValue::currentShooterTime += rate + rate * StaticValue::bonus_atk_speed_percent;
    // Zero means "no pick yet": copying it would stop a gun that started at or above the gate.
    if (DynamicValue::currentShooterTime != 0.f) gun->shootingCooldown = DynamicValue::currentShooterTime;
  }
  Record(AbilityType::Increased_attack_speed);
}

namespace {

// The shot-changing picks: sound, gun effect, the run-state change, record, then the gun
// re-reads the run state.
template <class Apply>
void ShotAbility(AbilityManager& manager, engine::Ref<engine::ParticleEffect> TrainBase::*fx, AbilityType type,
                 Apply apply) {
  PlayBoosterSound();
  // The caller passes a pointer to a TrainBase member, so the effect is read only once a train is
  // known to exist.
  if (TrainBase* train = manager.currentTrain.Get()) PlayFx(train->*fx);
  // Has to run before InitGun, or the gun would read the old value and the pick would not show.
  apply();
  Record(type);
  if (GunController* gun = manager.currentGun.Get()) gun->InitGun();
}

}  // namespace

// Pierce and Boucing2 write the same field, so the later pick replaces the earlier one.
void AbilityManager::PierceBullet() {
  ShotAbility(*this, &TrainBase::fxPwBullet, AbilityType::Bullet_Pierce,
              [] { DynamicValue::Bullet_Interact_In_Level = TypeBullet::Pierce; });
}

void AbilityManager::BoucingBullet2() {
  // ShotAbility calls InitGun on currentGun, so the lookup has to come first.
  currentGun = engine::FindObjectOfType<GunController>();
  ShotAbility(*this, &TrainBase::fxPwBullet, AbilityType::Bullet_Boucing2,
              [] { DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2; });
}

void AbilityManager::MultiShot() {
  // The three tiers set the count to 2, 3 and 4 instead of adding to it, so repeating a tier
  // changes nothing and the last one picked counts.
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::MultiShot, [] { DynamicValue::mutil_bullet_in_level = 2; });
}

void AbilityManager::MultiShot2() {
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::MultiShot_R2, [] { DynamicValue::mutil_bullet_in_level = 3; });
}

void AbilityManager::MultiShot3() {
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::MultiShot_R3, [] { DynamicValue::mutil_bullet_in_level = 4; });
}

void AbilityManager::DiagonalShot() {
  // The shoot type is a field of its own, so a diagonal pick leaves the multi-shot count and the
  // bullet fields as they are.
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::DiagonalShot,
              [] { DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot; });
}

void AbilityManager::DiagonalShot2() {
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::DiagonalShot_R2,
              [] { DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot_2; });
}

void AbilityManager::DiagonalShot3() {
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::DiagonalShot_R3,
              [] { DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot_3; });
}

void AbilityManager::DoubleBullet() {
  // Written to Bullet_Type_In_Level, not to the Bullet_Interact_In_Level of the pierce and bounce
  // picks, so a double bullet can also pierce although both fields take a TypeBullet.
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::Double_bullet,
              [] { DynamicValue::Bullet_Type_In_Level = TypeBullet::Double; });
}

void AbilityManager::TripleBullet() {
  // The ability names count tiers and the bullet types count bullets: R2 sets Triple and R3 sets
  // Quater.
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::Double_bullet_R2,
              [] { DynamicValue::Bullet_Type_In_Level = TypeBullet::Triple; });
}

void AbilityManager::QuaterBullet() {
  ShotAbility(*this, &TrainBase::fxPwGun, AbilityType::Double_bullet_R3,
              [] { DynamicValue::Bullet_Type_In_Level = TypeBullet::Quater; });
}
