// DynamicValue::ResetAll gives back what a new process starts with.

#include <gtest/gtest.h>

#include <tuple>

#include "game/core/DynamicValue.h"

namespace {

// Copies the DynamicValue fields into one tuple, so that the whole state can be compared in a
// single step. A snapshot is taken while the program's globals are initialised, the test then
// changes the fields one by one, and after ResetAll a new snapshot must equal the first. The tuple
// holds values and not references, so later changes leave the stored one untouched. A field added
// to DynamicValue is covered only once it is listed here and also changed in the test.
auto Fields() {
  return std::tuple(DynamicValue::Exp_In_Level, DynamicValue::Time_Up_Level, DynamicValue::Gold_In_Level,
                    DynamicValue::countPhase, DynamicValue::canShoot, DynamicValue::Bullet_Type_In_Level,
                    DynamicValue::Bullet_Interact_In_Level, DynamicValue::Shoot_Type_In_Level,
                    DynamicValue::List_Booster_Revecied, DynamicValue::In_level, DynamicValue::car_have_shield,
                    DynamicValue::isClaimBoosterAdsFix, DynamicValue::isClaimBoosterFix, DynamicValue::AtkBsGun2,
                    DynamicValue::laser_damage, DynamicValue::mutil_bullet_in_level, DynamicValue::tryCar,
                    DynamicValue::tryCharacter, DynamicValue::Remote_config_AOA_Value, DynamicValue::isTestAds,
                    DynamicValue::isShowingAds, DynamicValue::inTutorial, DynamicValue::selectMode,
                    DynamicValue::lvUnlockMode2, DynamicValue::openUpgrade, DynamicValue::openDailyRw,
                    DynamicValue::currentShooterTime, DynamicValue::currentAtk, DynamicValue::minRangeZ,
                    DynamicValue::maxRangeZ, DynamicValue::minRangeX, DynamicValue::endLevel, DynamicValue::carDie);
}

// Taken before any test runs, so it holds the fields' initialisers.
const auto kAtStart = Fields();

// Each field is moved relative to its present value, by an addition, a negation or an extra entry,
// so the test does not need to know the starting values and keeps working when an initialiser
// changes.
TEST(DynamicValueTest, ResetAllGivesBackWhatANewProcessStartsWith) {
  DynamicValue::Exp_In_Level += 3;
  DynamicValue::Time_Up_Level += 3;
  DynamicValue::Gold_In_Level += 3;
  DynamicValue::countPhase += 3;
  DynamicValue::canShoot = !DynamicValue::canShoot;
  // The enum goes through int because a scoped enum has no arithmetic. The result need not be a
  // named enumerator, since it is only compared here and then reset.
  DynamicValue::Bullet_Type_In_Level =
      static_cast<TypeBullet>(static_cast<int>(DynamicValue::Bullet_Type_In_Level) + 1);
  DynamicValue::Bullet_Interact_In_Level =
      static_cast<TypeBullet>(static_cast<int>(DynamicValue::Bullet_Interact_In_Level) + 1);
  DynamicValue::Shoot_Type_In_Level = static_cast<ShootType>(static_cast<int>(DynamicValue::Shoot_Type_In_Level) + 1);
  // One entry is enough to make the list differ from its starting content, as vectors compare by
  // size and elements.
  DynamicValue::List_Booster_Revecied.push_back(AbilityType::Healing);
  DynamicValue::In_level = !DynamicValue::In_level;
  DynamicValue::car_have_shield = !DynamicValue::car_have_shield;
  DynamicValue::isClaimBoosterAdsFix = !DynamicValue::isClaimBoosterAdsFix;
  DynamicValue::isClaimBoosterFix = !DynamicValue::isClaimBoosterFix;
  DynamicValue::AtkBsGun2 += 3;
  DynamicValue::laser_damage += 3;
  DynamicValue::mutil_bullet_in_level += 3;
  DynamicValue::tryCar = !DynamicValue::tryCar;
  DynamicValue::tryCharacter = !DynamicValue::tryCharacter;
  DynamicValue::Remote_config_AOA_Value = !DynamicValue::Remote_config_AOA_Value;
  DynamicValue::isTestAds = !DynamicValue::isTestAds;
  DynamicValue::isShowingAds = !DynamicValue::isShowingAds;
  DynamicValue::inTutorial = !DynamicValue::inTutorial;
  DynamicValue::selectMode = static_cast<TypeGameMode>(static_cast<int>(DynamicValue::selectMode) + 1);
  DynamicValue::lvUnlockMode2 += 3;
  DynamicValue::openUpgrade = !DynamicValue::openUpgrade;
  DynamicValue::openDailyRw = !DynamicValue::openDailyRw;
  DynamicValue::currentShooterTime += 1.5f;
  DynamicValue::currentAtk += 3;
  DynamicValue::minRangeZ += 1.5f;
  DynamicValue::maxRangeZ += 1.5f;
  DynamicValue::minRangeX += 1.5f;
  DynamicValue::endLevel = !DynamicValue::endLevel;
  DynamicValue::carDie = !DynamicValue::carDie;
  // If the snapshots were still equal at this point, the comparison after the reset would prove
  // nothing, so the test stops here.
  ASSERT_NE(Fields(), kAtStart);
  DynamicValue::ResetAll();
  EXPECT_EQ(Fields(), kAtStart);
}

}  // namespace
