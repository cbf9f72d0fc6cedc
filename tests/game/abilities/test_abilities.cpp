// Abilities: what each pick does to the train, the gun and the run state, and how picks stack.

#include <gtest/gtest.h>

#include <vector>

#include "AbilityTestKit.h"
#include "game/combat/abilities/AbilityManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"

namespace {

using abil_test::AbilityTest;

// Checks the ability picks by calling the manager's methods directly and comparing the numbers
// they leave behind. A pick shows up in three places: the fields of the train or gun component,
// the static run state in DynamicValue, and the list of received abilities. The fixture builds a
// fresh train, gun and manager for each test, and the tests then put hit points or cooldowns at
// the limits that matter. The last test goes in through the choice screen instead, to tie each
// tested ability type to its pick.
class AbilityManagerTest : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    train = MakeTrain();
    gun = MakeGun(100, 10.f);
    // The manager is never handed the train or the gun here. It has to find both by the end of the
    // first tick, so they are created before it, and the asserts stop a test that would otherwise
    // work on null references.
    manager = engine::GameObject::Create("Menu")->AddComponent<AbilityManager>();
    engine.Tick(0.02f);
    ASSERT_EQ(manager->currentTrain.Get(), train);
    ASSERT_EQ(manager->currentGun.Get(), gun);
  }
  // A reference to the static list itself, so clearing it through this call empties the real run
  // state.
  std::vector<AbilityType>& List() { return DynamicValue::List_Booster_Revecied; }

  TrainBase* train = nullptr;
  GunController* gun = nullptr;
  AbilityManager* manager = nullptr;
};

TEST_F(AbilityManagerTest, HealingCapsAtMaximumAndIsRecordedEvenAtFullHealth) {
  manager->IncreaseHp();
  EXPECT_EQ(train->currHp, 1000);
  EXPECT_EQ(List(), std::vector<AbilityType>{AbilityType::Healing});

  // 100 + 300 = 400, while 900 + 300 would be 1200 and is cut to 1000.
  train->currHp = 100;
  manager->IncreaseHp();
  EXPECT_EQ(train->currHp, 400);  // 30 % of the maximum
  train->currHp = 900;
  manager->IncreaseHp();
  EXPECT_EQ(train->currHp, 1000);
  manager->IncreaseFullHp();
  EXPECT_EQ(train->currHp, 1000);
  // Three ordinary heals leave a single Healing entry: a repeated pick is not listed twice.
  EXPECT_EQ(List(), (std::vector<AbilityType>{AbilityType::Healing, AbilityType::Full_Healing}));
}

TEST_F(AbilityManagerTest, MaximumRaiseLiftsCurrentHitPointsOnlyAtFullHealth) {
  manager->IncreaseMaxHp();
  EXPECT_EQ(train->maxHp, 1300);
  EXPECT_EQ(train->currHp, 1300);

  // The raise is 390, giving 1690, but a damaged train keeps its 500 hit points.
  train->currHp = 500;
  manager->IncreaseMaxHp();  // 30 % of 1300
  EXPECT_EQ(train->maxHp, 1690);
  EXPECT_EQ(train->currHp, 500);
}

TEST_F(AbilityManagerTest, DamagePicksBuildOnEachOther) {
  manager->IncreaseAtkDameX2();  // first in the level: 1.2 d
  EXPECT_EQ(DynamicValue::currentAtk, 120);
  EXPECT_EQ(gun->baseDame, 120);

  // Back to the state before any pick: a held attack of 0 means none was taken yet, so the next
  // pick starts from the gun's own damage.
  DynamicValue::currentAtk = 0;
  gun->baseDame = 100;
  manager->IncreaseAtkDame();
  EXPECT_EQ(gun->baseDame, 110);
  manager->IncreaseAtkDameX2();  // 1.1 d + 1.2 x 1.1 d = 2.42 d
  EXPECT_EQ(DynamicValue::currentAtk, 242);
  EXPECT_EQ(gun->baseDame, 242);
}

TEST_F(AbilityManagerTest, AttackSpeedPicksStackAndStopAtTheGate) {
  manager->IncreaseAtkSpeed();
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 11.f);
  manager->IncreaseAtkSpeed();  // 1.1 r + 1.1 x 1.1 r = 2.31 r
  EXPECT_NEAR(gun->shootingCooldown, 23.1f, 1e-4f);
  EXPECT_NEAR(DynamicValue::currentShooterTime, 23.1f, 1e-4f);

  // Below 100 a pick may go past it; from 100 on the held value is only copied back.
  DynamicValue::currentShooterTime = 90.f;
  gun->shootingCooldown = 90.f;
  // 90 is below the gate, so the pick adds 1.1 x 90 = 99 and lands on 189; the next one finds 189
  // and changes nothing.
  manager->IncreaseAtkSpeed();
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 189.f);
  manager->IncreaseAtkSpeed();
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 189.f);
  EXPECT_FLOAT_EQ(DynamicValue::currentShooterTime, 189.f);
}

TEST_F(AbilityManagerTest, AttackSpeedAtTheGateWithoutEarlierPickKeepsTheGunFiring) {
  // The held value is still 0 here. Copying it back at the gate would wipe out the gun's 150, so
  // the gun must keep its own number.
  gun->shootingCooldown = 150.f;
  manager->IncreaseAtkSpeed();
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 150.f);
  EXPECT_EQ(DynamicValue::currentShooterTime, 0.f);
}

TEST_F(AbilityManagerTest, LastPickOfAFamilyWinsAndFamiliesStayIndependent) {
  manager->MultiShot();
  manager->MultiShot2();
  EXPECT_EQ(DynamicValue::mutil_bullet_in_level, 3);
  EXPECT_EQ(List(), std::vector<AbilityType>{AbilityType::MultiShot_R2});
  manager->MultiShot3();
  manager->MultiShot();  // a lower rank after a higher one sets the count back
  EXPECT_EQ(DynamicValue::mutil_bullet_in_level, 2);

  manager->PierceBullet();
  manager->BoucingBullet2();
  // Pierce and bounce share this one field, so the later pick replaces the effect, yet both stay
  // in the list below because they are recorded as separate families.
  EXPECT_EQ(DynamicValue::Bullet_Interact_In_Level, TypeBullet::Boucing2);
  manager->DiagonalShot3();
  manager->TripleBullet();
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::DiagonalShot_3);
  EXPECT_EQ(DynamicValue::Bullet_Type_In_Level, TypeBullet::Triple);
  EXPECT_EQ(DynamicValue::mutil_bullet_in_level, 2);
  EXPECT_EQ(List(),
            (std::vector<AbilityType>{AbilityType::MultiShot, AbilityType::Bullet_Pierce, AbilityType::Bullet_Boucing2,
                                      AbilityType::DiagonalShot_R3, AbilityType::Double_bullet_R2}));
}

TEST_F(AbilityManagerTest, ChoiceScreenRoutesEveryTypeAndTreatsNoneAsHealing) {
  auto* menu = manager->gameObject()->AddComponent<SelectAbilityMenu>();
  menu->abilityManager = manager;
  struct Case {
    AbilityType type;
    std::vector<AbilityType> recorded;
  };
  const Case cases[] = {
      {AbilityType::None, {AbilityType::Healing}},
      {AbilityType::Healing, {AbilityType::Healing}},
      {AbilityType::Full_Healing, {AbilityType::Full_Healing}},
      {AbilityType::Big_Increase_damage, {AbilityType::Big_Increase_damage}},
      {AbilityType::DiagonalShot_R2, {AbilityType::DiagonalShot_R2}},
      {AbilityType::Double_bullet_R3, {AbilityType::Double_bullet_R3}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison sees one pick and nothing left from the case
    // before.
    List().clear();
    menu->SelectBooster(c.type);
    EXPECT_EQ(List(), c.recorded) << static_cast<int>(c.type);
  }
  EXPECT_EQ(DynamicValue::Bullet_Type_In_Level, TypeBullet::Quater);
}

}  // namespace
