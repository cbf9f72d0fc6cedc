// Balance formulas, constants and the received-booster list.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"
#include "game/data/AbilityBtnType.h"
#include "game/data/GameData.h"

namespace {

// Pins the balance formulas to tables of expected numbers, then checks their behaviour at the
// integer limits, the coin and critical checks, the default bonuses and the list of received
// boosters. The formula tests are plain calls with no setup. The tests that read global state
// first put it into a known condition, through a fresh UserData, SetDefaultValue or the clearing
// done by BoosterListTest.
TEST(GunFormulas, MatchTheBalanceTable) {
  struct Row {
    // The upgrade step, equal to level + 5 x rank: step 14 is level 4 of rank 2.
    int n;
    int atk[3];
    int speed[3];
    float cooldown[3];
    int price2;
  };
  const Row rows[] = {
      {0, {15, 25, 20}, {100, 30, 200}, {5.0f, 3.4014f, 10.0f}, 60},
      {1, {17, 27, 22}, {117, 57, 222}, {5.0429f, 3.465f, 10.1112f}, 207},
      {2, {20, 30, 25}, {137, 87, 247}, {5.0942f, 3.5386f, 10.2407f}, 388},
      {5, {35, 45, 40}, {225, 205, 350}, {5.3333f, 3.861f, 10.8108f}, 1190},
      {10, {80, 90, 85}, {525, 555, 675}, {6.3492f, 5.291f, 13.1148f}, 3870},
      {14, {134, 144, 139}, {975, 1045, 1145}, {8.8889f, 10.989f, 18.9573f}, 8033},
      {15, {150, 160, 155}, {1125, 1205, 1300}, {10.2564f, 16.9492f, 22.2222f}, 9475},
  };
  const GunType types[] = {GunType::Type_1, GunType::Type_2, GunType::Type_3};
  for (const Row& row : rows) {
    // The same step reached through different level/rank splits gives the same values.
    const int level = row.n % 5;
    const int rank = row.n / 5;
    SCOPED_TRACE(row.n);
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(StaticValue::AtkGun(types[t], row.n), row.atk[t]);
      EXPECT_EQ(StaticValue::CongThucTinhAtkGun(types[t], level, rank), row.atk[t]);
      EXPECT_EQ(StaticValue::CongThucTinhAtkGun(types[t], row.n, 0), row.atk[t]);
      // Exact comparison is fine here, because whole numbers of this size are represented exactly
      // in a float.
      EXPECT_EQ(StaticValue::CongThucAtkSpeed(types[t], level, rank), static_cast<float>(row.speed[t]));
      // The table gives cooldowns to four decimals, so the tolerance is half a unit of the last
      // one. Step 1 of Type_1 is 1000 / (210 - 11.7) = 5.0429.
      EXPECT_NEAR(StaticValue::CongThucAtkSpeedReal(types[t], level, rank), row.cooldown[t], 5e-5f);
    }
    EXPECT_EQ(StaticValue::CongThucPriceGun2(level, rank), row.price2);
  }
  // Other gun types use the fallbacks: base 15 damage, speed score 15, Type_1 cooldown constants.
  EXPECT_EQ(StaticValue::AtkGun(GunType::Type_4, 2), 20);
  EXPECT_EQ(StaticValue::CongThucAtkSpeed(GunType::Type_4, 0, 0), 15.f);
  // The fallback score of 15 divided by -10 gives the -1.5 in the divisor.
  EXPECT_FLOAT_EQ(StaticValue::CongThucAtkSpeedReal(GunType::Type_4, 0, 0), 1000.f / (210.f - 1.5f));
  // Steps below zero count as zero instead of recursing forever.
  EXPECT_EQ(StaticValue::AtkGun(GunType::Type_2, -3), 25);
}

// The expected value is built from floats and compared exactly, because a calculation in double
// that is rounded at the end can differ in the last bit.
TEST(GunFormulas, CooldownIsComputedInSinglePrecision) {
  const float s = 117.f;
  EXPECT_EQ(StaticValue::CongThucAtkSpeedReal(GunType::Type_1, 1, 0), 1000.f / (210.f + s / -10.f));
}

// Damage is 200 + 100 x level. The price is 386 + 100 x level from level 1 on, with 86 as a
// special value for level 0. Hit points rise slowly at first and then steeply, so their rows cover
// both ends.
TEST(TrainFormulas, DamageHitPointsAndPrice) {
  struct Row {
    int level, damage, hp, price;
  };
  const Row rows[] = {{0, 200, 3000, 86},  {1, 300, 3032, 486},    {2, 400, 3064, 586},     {3, 500, 3098, 686},
                      {4, 600, 3136, 786}, {10, 1200, 4324, 1386}, {14, 1600, 19804, 1786}, {15, 1700, 36218, 1886}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(StaticValue::CongThucDameCar(r.level), r.damage);
    EXPECT_EQ(StaticValue::CongThucHpCar(r.level), r.hp);
    EXPECT_EQ(StaticValue::CongThucPriceUpgradeCar(r.level), r.price);
  }
}

TEST(Formulas, StopAtTheIntegerLimitsForAnyLevelTheyAreGiven) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The speed score is the running sum of the damage steps: the closed form agrees with the sum.
  int sum = 100;
  for (int n = 1; n <= 40; ++n) {
    // The first round adds the damage 17 of step 1 to 100, which gives the 117 of the table above.
    sum += StaticValue::AtkGun(GunType::Type_1, n);
    EXPECT_EQ(StaticValue::CongThucAtkSpeed(GunType::Type_1, n, 0), static_cast<float>(sum)) << n;
  }
  // At these levels the true results do not fit an int. They must stop at the maximum instead of
  // wrapping round, also when level and rank together overflow the step.
  for (int level : {kMax, 2'000'000'000, 100'000}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(StaticValue::CongThucTinhAtkGun(GunType::Type_2, level, kMax), kMax);
    // The maximum int has no exact float and rounds up to 2147483648, so the expected value goes
    // through the same conversion.
    EXPECT_EQ(StaticValue::CongThucAtkSpeed(GunType::Type_3, level, 2), static_cast<float>(kMax));
    EXPECT_EQ(StaticValue::CongThucPriceGun2(level, 2), kMax);
    EXPECT_EQ(StaticValue::CongThucHpCar(level), kMax);
  }
  // These two grow by only 100 a level, so level 100000 gives a damage of just 10000200. Only a
  // level near the top of the range reaches the limit.
  EXPECT_EQ(StaticValue::CongThucDameCar(kMax), kMax);
  EXPECT_EQ(StaticValue::CongThucPriceUpgradeCar(kMax), kMax);
  // Both arguments are at the minimum, so their combined step must not wrap round to a positive
  // one. It counts as step 0 and gives the base damage.
  EXPECT_EQ(StaticValue::CongThucTinhAtkGun(GunType::Type_1, kMin, kMin), StaticValue::baseDamageGun1);
  EXPECT_EQ(StaticValue::CongThucAtkSpeed(GunType::Type_1, -5, 0), 100.f);
}

TEST(ExperienceFormula, TruncatedAsTheHudShowsIt) {
  const std::pair<int, int> rows[] = {{0, 62},  {1, 63},  {2, 70},  {3, 89},    {4, 126},
                                      {5, 187}, {6, 278}, {7, 468}, {10, 1125}, {20, 8250}};
  // The cast drops the fraction, so the 62.5 of level 0 is listed as 62.
  for (auto [level, exp] : rows) EXPECT_EQ(static_cast<int>(StaticValue::GetExpInLevel(level)), exp) << level;
  EXPECT_DOUBLE_EQ(StaticValue::GetExpInLevel(0), 62.5);
}

// From 1000 on the label has one decimal. 999999 is 999.999 thousands and rounds up to 1000.0k, as
// there is no larger unit, and a small negative amount is printed as it stands.
TEST(BalanceLabels, ChangeFormatGold) {
  const std::pair<int, const char*> rows[] = {{0, "0"},         {999, "999"}, {1000, "1.0k"},     {1500, "1.5k"},
                                              {12000, "12.0k"}, {-20, "-20"}, {999999, "1000.0k"}};
  for (auto [gold, text] : rows) EXPECT_EQ(StaticValue::ChangeFormatGold(gold), text) << gold;
}

TEST(BalanceChecks, CoinChecksCompareWithTheRecord) {
  // A fresh record holds no coins, so a price of 0 is affordable and a price of 1 is not.
  GameData::userData = UserData{};
  EXPECT_TRUE(StaticValue::CheckEnoughtCoin(0));
  EXPECT_FALSE(StaticValue::CheckEnoughtCoin(1));
  GameData::userData.coin = 100;
  GameData::userData.petCoin = 5;
  // The check includes the exact balance, and pet coins are counted apart from ordinary ones.
  EXPECT_TRUE(StaticValue::CheckEnoughtCoin(100));
  EXPECT_FALSE(StaticValue::CheckEnoughtCoin(101));
  EXPECT_TRUE(StaticValue::CheckEnoughtPetCoin(5));
  EXPECT_FALSE(StaticValue::CheckEnoughtPetCoin(6));
}

TEST(BalanceChecks, CriticalChanceEnds) {
  engine::Engine engine;
  int criticalAtOne = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(StaticValue::IsCriticalAttack(0.f));
    if (StaticValue::IsCriticalAttack(1.f)) ++criticalAtOne;
  }
  EXPECT_GE(criticalAtOne, 1999) << "only a draw of exactly 0 misses at chance 1";
  int half = 0;
  for (int i = 0; i < 2000; ++i) half += StaticValue::IsCriticalAttack(0.5f);
  // 2000 draws at 0.5 have a standard deviation of about 22, so a margin of 150 is more than six
  // deviations.
  EXPECT_NEAR(half, 1000, 150);
}

TEST(BalanceConstants, BonusDefaultsAndShopPrices) {
  // The bonuses are changeable globals, so the defaults are restored before they are read.
  StaticValue::SetDefaultValue();
  EXPECT_FLOAT_EQ(StaticValue::bonus_damage_percent, 0.1f);
  EXPECT_FLOAT_EQ(StaticValue::bonus_atk_speed_percent, 0.1f);
  EXPECT_EQ(StaticValue::price_packs.at(PackShopType::gold), 5);
  EXPECT_EQ(StaticValue::price_packs.at(PackShopType::character), 100);
  // The free packs have no entry at all, so a lookup with at() would throw for them. Test with
  // contains() first.
  EXPECT_FALSE(StaticValue::price_packs.contains(PackShopType::free_coin));
  EXPECT_FALSE(StaticValue::price_packs.contains(PackShopType::skin_free));
  // The distance is 5, by the 3-4-5 triangle, and at speed 2 that takes 2.5.
  EXPECT_FLOAT_EQ(StaticValue::GetMoveTime({0, 0, 0}, {3, 4, 0}, 2.f), 2.5f);
}

// The list is static and outlives each test, so it is emptied before and after every one to keep
// picks from leaking either way.
class BoosterListTest : public ::testing::Test {
 protected:
  void SetUp() override { DynamicValue::List_Booster_Revecied.clear(); }
  void TearDown() override { DynamicValue::List_Booster_Revecied.clear(); }
  static void Pick(AbilityType type) {
    // A temporary record is enough, because the list holds the ability type and not the record.
    AbilityBtnType record;
    record.type = type;
    DynamicValue::AddBoosterInListBR(&record);
  }
};

// A different rank of the same family removes the old entry and joins at the end, even when the
// new rank is lower: DiagonalShot_R3, Healing, DiagonalShot leaves Healing, DiagonalShot. Picking
// exactly the same type again changes nothing, so Full_Healing keeps its first place in the last
// case.
TEST_F(BoosterListTest, EachFamilyKeepsOnlyItsLatestPick) {
  using A = AbilityType;
  struct Case {
    std::vector<A> picks;
    std::vector<A> expected;
  };
  const Case cases[] = {
      {{A::MultiShot, A::MultiShot_R2}, {A::MultiShot_R2}},
      {{A::Healing, A::Healing}, {A::Healing}},
      {{A::DiagonalShot_R3, A::Healing, A::DiagonalShot}, {A::Healing, A::DiagonalShot}},
      {{A::Double_bullet, A::MultiShot, A::Double_bullet_R3, A::MultiShot_R3}, {A::Double_bullet_R3, A::MultiShot_R3}},
      {{A::MultiShot_R2, A::DiagonalShot_R2, A::Double_bullet_R2, A::Bullet_Pierce},
       {A::MultiShot_R2, A::DiagonalShot_R2, A::Double_bullet_R2, A::Bullet_Pierce}},
      {{A::Full_Healing, A::Increase_damage, A::Full_Healing}, {A::Full_Healing, A::Increase_damage}},
  };
  for (const Case& c : cases) {
    DynamicValue::List_Booster_Revecied.clear();
    for (A pick : c.picks) Pick(pick);
    EXPECT_EQ(DynamicValue::List_Booster_Revecied, c.expected);
  }
}

TEST_F(BoosterListTest, MissingRecordIsIgnored) {
  Pick(AbilityType::Healing);
  // A null record must neither crash nor disturb the entry already in the list.
  DynamicValue::AddBoosterInListBR(nullptr);
  EXPECT_EQ(DynamicValue::List_Booster_Revecied, std::vector<AbilityType>{AbilityType::Healing});
}

}  // namespace
