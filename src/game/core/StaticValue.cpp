/*
 * Turns levels, ranks and gun types into damage, speed scores, prices, hit points and experience.
 * Gun formulas first fold level and rank into one clamped step; AtkGun gives the damage at that
 * step, and the speed score and gun price both accumulate that damage, so changing a base damage
 * moves all three. The larger sums are done in 64 bits and cut to the int range at the end. The
 * only state written here is the pair of bonus percentages.
 */
#include "game/core/StaticValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/data/GameData.h"
#include "game/util/SaturatingMath.h"

const std::map<PackShopType, int> StaticValue::price_packs{
    {PackShopType::character, 100},  {PackShopType::weapon, 100}, {PackShopType::skin_character, 50},
    {PackShopType::skin_weapon, 50}, {PackShopType::gold, 5},
};

namespace {

// Steps past this are far beyond any upgrade and saturate every formula anyway.
constexpr int64_t kMaxStep = 1'000'000;

// A negative step counts as 0, as the damage formula always read it.
int CombinedStep(int level, int rank) {
  // The sum is widened to 64 bits before clamping, so extreme levels or ranks cannot overflow.
  // Level 3 with rank 2 gives step 13.
  return static_cast<int>(std::clamp<int64_t>(int64_t{level} + 5 * int64_t{rank}, 0, kMaxStep));
}

int BaseDamage(GunType type) {
  switch (type) {
    case GunType::Type_1:
      return StaticValue::baseDamageGun1;
    case GunType::Type_2:
      return StaticValue::baseDamageGun2;
    case GunType::Type_3:
      return StaticValue::baseDamageGun3;
    default:
      return StaticValue::baseDamageGun1;
  }
}

int BaseSpeedScore(GunType type) {
  switch (type) {
    case GunType::Type_1:
      return 100;
    case GunType::Type_2:
      return 30;
    case GunType::Type_3:
      return 200;
    default:
      return 15;
  }
}

// S(n) = S(0) + AtkGun(1) + ... + AtkGun(n) = S(0) + n * base + n (n + 1) (n + 5) / 6, in closed
// form so a huge level costs no time, saturating at the 32-bit maximum.
int SpeedScore(GunType type, int n) {
  // The clamp also keeps the cubic term within 64 bits. Type_1 at step 2 gives 100 + 30 + 7 = 137,
  // the same as 100 + 17 + 20 added step by step.
  const int64_t m = std::clamp<int64_t>(n, 0, kMaxStep);
  return SaturateToInt(BaseSpeedScore(type) + m * BaseDamage(type) + m * (m + 1) * (m + 5) / 6);
}

}  // namespace

void StaticValue::SetDefaultValue() {
  bonus_damage_percent = 0.1f;
  bonus_atk_speed_percent = 0.1f;
}

// The comparison is strict, so a chance of 0 never hits, even on a draw of exactly 1.
bool StaticValue::IsCriticalAttack(float critChance) { return engine::Random::value() > 1.f - critChance; }

double StaticValue::GetExpInLevel(int currentLevel) {
  const double level = currentLevel;
  // The integer division makes the second term a stair that doubles every seven levels: 62.5 up to
  // level 6, 125 from level 7. Level 7 therefore needs 343 + 125 = 468.
  return std::pow(level, 3.0) + std::pow(2.0, currentLevel / 7) * 500.0 * 0.125;
}

bool StaticValue::CheckEnoughtCoin(int price) { return GameData::userData.coin >= price; }

bool StaticValue::CheckEnoughtPetCoin(int price) { return GameData::userData.petCoin >= price; }

std::string StaticValue::ChangeFormatGold(int gold) {
  if (gold < 1000) return std::to_string(gold);
  const float thousands = static_cast<float>(gold) / 1000.f;
  // Rounds to one decimal, so 1999 shows as "2.0k".
  return fmt::format("{:.1f}k", thousands);
}

int StaticValue::AtkGun(GunType type, int lv) {
  // Closed form of base + sum over m = 1..lv of (m + 1).
  const int64_t step = std::clamp<int64_t>(lv, 0, kMaxStep);
  // One of step and step + 3 is even, so the halving loses nothing. Type_2 at step 2 gives 25 + 5
  // = 30.
  return SaturateToInt(BaseDamage(type) + step * (step + 3) / 2);
}

int StaticValue::CongThucTinhAtkGun(GunType type, int level, int rank) {
  return AtkGun(type, CombinedStep(level, rank));
}

float StaticValue::CongThucAtkSpeed(GunType type, int level, int rank) {
  return static_cast<float>(SpeedScore(type, CombinedStep(level, rank)));
}

float StaticValue::CongThucAtkSpeedReal(GunType type, int level, int rank) {
  const float s = CongThucAtkSpeed(type, level, rank);
  float a = 1000.f;
  float b = 210.f;
  if (type == GunType::Type_3) {
    a = 2000.f;
    b = 220.f;
  } else if (type == GunType::Type_2) {
    a = 500.f;
    b = 150.f;
  }
  // The score is taken off the divisor at a tenth of its size: Type_1 at step 0 scores 100, giving
  // 1000 / (210 - 10) = 5.
  return a / (b + s / -10.f);
}

int StaticValue::CongThucPriceGun2(int level, int rank) {
  // P(m) = P(m - 1) + Q(m + 1) + 60 with P(0) = 60, Q(m) = Q(m - 1) + AtkGun(Type_2, m), Q(0) = 30.
  const int n = CombinedStep(level, rank);
  int64_t price = 60;
  int64_t q = 30 + AtkGun(GunType::Type_2, 1);  // Q(1)
  // Leaves as soon as the price passes the int maximum, so a huge step does not run the whole
  // loop. For n = 1, q goes from 57 to 87 and the price is 60 + 87 + 60 = 207.
  for (int m = 1; m <= n && price < std::numeric_limits<int>::max(); ++m) {
    q += AtkGun(GunType::Type_2, m + 1);  // Q(m + 1)
    price += q + 60;
  }
  return SaturateToInt(price);
}

int StaticValue::CongThucDameCar(int level) {
  if (level == 0) return baseDamageCar;
  return SaturateToInt((int64_t{level} * 200 + 200) / 2 + 100);
}

int StaticValue::CongThucHpCar(int level) {
  // The formula would give 3001 at level 0, so the base value is returned directly; level 1 gives
  // 2 + 3030 = 3032.
  if (level == 0) return baseHpCar;
  const float sum = std::pow(2.f, static_cast<float>(level)) + static_cast<float>(int64_t{level} * 3000 / 100 + 3000);
  return SaturateToInt(static_cast<double>(sum));
}

int StaticValue::CongThucPriceUpgradeCar(int level) {
  if (level == 0) return basePriceCar;
  // Priced from the damage of the next level: level 1 costs 400 + 86 = 486.
  return SaturatingAdd(CongThucDameCar(SaturatingAdd(level, 1)), basePriceCar);
}

float StaticValue::GetMoveTime(engine::Vector3 p1, engine::Vector3 p2, float speed) {
  return engine::Vectors::Distance(p1, p2) / speed;
}
