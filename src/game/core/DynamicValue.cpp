/*
 * Resets the run's shared static state and keeps the list of picked boosters, in which a later
 * pick from one of three upgrade families replaces the earlier one.
 */
#include "game/core/DynamicValue.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "game/data/AbilityBtnType.h"

namespace {

// Compares enum numbers, so each family's members must stay numbered between its first and its R3
// member.
bool IsBetween(AbilityType t, AbilityType first, AbilityType last) {
  return static_cast<int>(t) >= static_cast<int>(first) && static_cast<int>(t) <= static_cast<int>(last);
}

void RemoveAll(std::vector<AbilityType>& list, std::initializer_list<AbilityType> family) {
  for (AbilityType member : family) std::erase(list, member);
}

}  // namespace

// Repeats the initialisers of the header by hand; a field added or given a new default there must
// be changed here too.
void DynamicValue::ResetAll() {
  Exp_In_Level = 0;
  Time_Up_Level = 0;
  Gold_In_Level = 0;
  countPhase = 0;
  canShoot = false;
  Bullet_Type_In_Level = TypeBullet::Defaul;
  Bullet_Interact_In_Level = TypeBullet::Defaul;
  Shoot_Type_In_Level = ShootType::Default;
  List_Booster_Revecied.clear();
  In_level = false;
  car_have_shield = false;
  isClaimBoosterAdsFix = false;
  isClaimBoosterFix = false;
  AtkBsGun2 = 0;
  laser_damage = 10;
  mutil_bullet_in_level = 1;
  tryCar = false;
  tryCharacter = false;
  Remote_config_AOA_Value = true;
  isTestAds = false;
  isShowingAds = false;
  inTutorial = false;
  selectMode = TypeGameMode::normal;
  lvUnlockMode2 = 4;
  openUpgrade = false;
  openDailyRw = false;
  currentShooterTime = 0.f;
  currentAtk = 0;
  minRangeZ = -7.f;
  maxRangeZ = 7.f;
  minRangeX = -15.f;
  endLevel = false;
  carDie = false;
}

void DynamicValue::AddBoosterInListBR(const AbilityBtnType* booster) {
  if (!booster) {
    engine::Debug::LogError("AddBoosterInListBR: no ability record, nothing recorded");
    return;
  }
  // With {Double_bullet, MultiShot} in the list, picking Double_bullet_R2 removes Double_bullet
  // and leaves {MultiShot, Double_bullet_R2}.
  const AbilityType t = booster->type;
  std::vector<AbilityType>& list = List_Booster_Revecied;
  if (IsBetween(t, AbilityType::Double_bullet, AbilityType::Double_bullet_R3))
    RemoveAll(list, {AbilityType::Double_bullet_R3, AbilityType::Double_bullet_R2, AbilityType::Double_bullet});
  if (IsBetween(t, AbilityType::DiagonalShot, AbilityType::DiagonalShot_R3))
    RemoveAll(list, {AbilityType::DiagonalShot_R3, AbilityType::DiagonalShot_R2, AbilityType::DiagonalShot});
  if (IsBetween(t, AbilityType::MultiShot, AbilityType::MultiShot_R3))
    RemoveAll(list, {AbilityType::MultiShot_R3, AbilityType::MultiShot_R2, AbilityType::MultiShot});
  // A family member was removed above and so always goes to the end; an ability outside the three
  // families keeps its first place when picked again.
  if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
