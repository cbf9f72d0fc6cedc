#include "game/core/StaticValue.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/data/GameData.h"

const std::map<PackShopType, int> StaticValue::price_packs{
    {PackShopType::character, 100},  {PackShopType::weapon, 100}, {PackShopType::skin_character, 50},
    {PackShopType::skin_weapon, 50}, {PackShopType::gold, 5},
};

namespace {

int CombinedStep(int level, int rank) { return level + 5 * rank; }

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

// S(n) = S(0) + AtkGun(1) + ... + AtkGun(n), in 32-bit integers as the original summed it.
int SpeedScore(GunType type, int n) {
  int32_t s = BaseSpeedScore(type);
  for (int m = 1; m <= n; ++m) s += StaticValue::AtkGun(type, m);
  return s;
}

}  // namespace

void StaticValue::SetDefaultValue() {
  bonus_damage_percent = 0.1f;
  bonus_atk_speed_percent = 0.1f;
}

bool StaticValue::IsCriticalAttack(float critChance) { return engine::Random::value() > 1.f - critChance; }

double StaticValue::GetExpInLevel(int currentLevel) {
  const double level = currentLevel;
  return std::pow(level, 3.0) + std::pow(2.0, currentLevel / 7) * 500.0 * 0.125;
}

bool StaticValue::CheckEnoughtCoin(int price) { return GameData::userData.coin >= price; }

bool StaticValue::CheckEnoughtPetCoin(int price) { return GameData::userData.petCoin >= price; }

std::string StaticValue::ChangeFormatGold(int gold) {
  if (gold < 1000) return std::to_string(gold);
  const float thousands = static_cast<float>(gold) / 1000.f;
  return fmt::format("{:.1f}k", thousands);
}

int StaticValue::AtkGun(GunType type, int lv) {
  // Closed form of base + sum over m = 1..lv of (m + 1).
  const int64_t step = lv > 0 ? lv : 0;
  return static_cast<int>(BaseDamage(type) + step * (step + 3) / 2);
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
  return a / (b + s / -10.f);
}

int StaticValue::CongThucPriceGun2(int level, int rank) {
  // P(m) = P(m - 1) + Q(m + 1) + 60 with P(0) = 60, Q(m) = Q(m - 1) + AtkGun(Type_2, m), Q(0) = 30.
  const int n = CombinedStep(level, rank);
  int32_t price = 60;
  int32_t q = 30 + AtkGun(GunType::Type_2, 1);  // Q(1)
  for (int m = 1; m <= n; ++m) {
    q += AtkGun(GunType::Type_2, m + 1);  // Q(m + 1)
    price += q + 60;
  }
  return price;
}

int StaticValue::CongThucDameCar(int level) {
  if (level == 0) return baseDamageCar;
  return (level * 200 + 200) / 2 + 100;
}

int StaticValue::CongThucHpCar(int level) {
  if (level == 0) return baseHpCar;
  const float sum = std::pow(2.f, static_cast<float>(level)) + static_cast<float>(level * 3000 / 100 + 3000);
  return static_cast<int>(sum);
}

int StaticValue::CongThucPriceUpgradeCar(int level) {
  if (level == 0) return basePriceCar;
  return CongThucDameCar(level + 1) + basePriceCar;
}

float StaticValue::GetMoveTime(engine::Vector3 p1, engine::Vector3 p2, float speed) {
  return engine::Vectors::Distance(p1, p2) / speed;
}
