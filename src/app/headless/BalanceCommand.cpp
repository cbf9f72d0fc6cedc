/*
 * Samples the StaticValue formulas at every upgrade step and level and prints the results to a
 * stream, as one line of JSON or as aligned text tables. Both writers reach the gun and experience
 * formulas through the same small wrappers, which split a combined gun step into the level and
 * rank those formulas take. Nothing is kept between calls, and the exit code comes from the state
 * of the stream after the flush.
 */
#include "app/headless/BalanceCommand.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/core/StaticValue.h"
#include "game/data/GunType.h"

namespace {

using Json = nlohmann::ordered_json;

// The last steps and levels are inclusive, so the loops run to <=: a gun column holds 16 entries,
// a train column 15 and the experience column 21.
constexpr int kLastGunStep = 15;     // level 5 of the last rank
constexpr int kLastTrainLevel = 14;  // train_Atk_lv15 / train_Hp_lv15
constexpr int kLastPlayerLevel = 20;
constexpr int kLastRank = 2;  // gun_rank_3
constexpr GunType kGuns[] = {GunType::Type_1, GunType::Type_2, GunType::Type_3};
// Matched to kGuns by index, so both arrays must keep the same order and length.
constexpr const char* kGunNames[] = {"Type_1", "Type_2", "Type_3"};

// The upgrade screens reach step n as rank n / 5 (at most the last rank) and the rest as level:
// step 15 is level 5 of the third rank.
struct Step {
  int level;
  int rank;
};
Step StepOf(int n) {
  // Without the cap step 15 would become rank 3, level 0; with it the rank stays 2 and the level
  // runs on to 15 - 10 = 5. Below that the level wraps: step 9 is rank 1, level 4 and step 10 is
  // rank 2, level 0.
  const int rank = std::min(n / 5, kLastRank);
  return {n - 5 * rank, rank};
}

int GunAtk(GunType type, int n) { return StaticValue::CongThucTinhAtkGun(type, StepOf(n).level, StepOf(n).rank); }
float GunSpeed(GunType type, int n) { return StaticValue::CongThucAtkSpeed(type, StepOf(n).level, StepOf(n).rank); }
float GunCooldown(GunType type, int n) {
  return StaticValue::CongThucAtkSpeedReal(type, StepOf(n).level, StepOf(n).rank);
}
int Gun2Price(int n) { return StaticValue::CongThucPriceGun2(StepOf(n).level, StepOf(n).rank); }
// As the HUD shows it.
int Exp(int level) { return static_cast<int>(StaticValue::GetExpInLevel(level)); }

// A float as its shortest decimal text, so 5.0429f reads 5.0429 rather than its double expansion.
double Shortest(float value) { return std::stod(fmt::format("{}", value)); }

// Calls value(type, step) for each gun and step. The ordered JSON type keeps the columns in
// kGunNames order instead of sorting the keys.
template <class F>
Json PerGun(F value) {
  Json byType = Json::object();
  for (size_t t = 0; t < std::size(kGuns); ++t) {
    Json column = Json::array();
    for (int n = 0; n <= kLastGunStep; ++n) column.push_back(value(kGuns[t], n));
    byType[kGunNames[t]] = std::move(column);
  }
  return byType;
}

// The position in the array is the level or step itself, since counting starts at 0.
template <class F>
Json Column(int last, F value) {
  Json column = Json::array();
  for (int i = 0; i <= last; ++i) column.push_back(value(i));
  return column;
}

void WriteJson(std::ostream& out) {
  Json sheet = Json::object();
  sheet["gun_atk"] = PerGun(GunAtk);
  sheet["gun_speed"] = PerGun([](GunType t, int n) { return Shortest(GunSpeed(t, n)); });
  sheet["gun_cooldown"] = PerGun([](GunType t, int n) { return Shortest(GunCooldown(t, n)); });
  sheet["gun2_price"] = Column(kLastGunStep, Gun2Price);
  sheet["car_damage"] = Column(kLastTrainLevel, StaticValue::CongThucDameCar);
  sheet["car_hp"] = Column(kLastTrainLevel, StaticValue::CongThucHpCar);
  sheet["car_price"] = Column(kLastTrainLevel, StaticValue::CongThucPriceUpgradeCar);
  sheet["exp"] = Column(kLastPlayerLevel, Exp);
  out << sheet.dump() << '\n';
}

void WriteTables(std::ostream& out) {
  out << "Guns by combined step n = level + 5 x rank\n";
  out << fmt::format("{:>3} {:>5} | {:>6} {:>6} {:>6} | {:>6} {:>6} {:>6} | {:>8} {:>8} {:>8} | {:>9}\n", "n", "rank",
                     "atk 1", "atk 2", "atk 3", "spd 1", "spd 2", "spd 3", "cool 1", "cool 2", "cool 3", "price 2");
  for (int n = 0; n <= kLastGunStep; ++n) {
    // Ranks print from 1 although the formulas take them from 0, so step 8 (rank 1, level 3) reads
    // 2/3.
    out << fmt::format(
        "{:>3} {:>2}/{:<2} | {:>6} {:>6} {:>6} | {:>6} {:>6} {:>6} | {:>8.4f} {:>8.4f} {:>8.4f} | {:>9}\n", n,
        StepOf(n).rank + 1, StepOf(n).level, GunAtk(GunType::Type_1, n), GunAtk(GunType::Type_2, n),
        GunAtk(GunType::Type_3, n), GunSpeed(GunType::Type_1, n), GunSpeed(GunType::Type_2, n),
        GunSpeed(GunType::Type_3, n), GunCooldown(GunType::Type_1, n), GunCooldown(GunType::Type_2, n),
        GunCooldown(GunType::Type_3, n), Gun2Price(n));
  }
  out << "(rank/level: rank 1-3 and the level within it; atk = damage, spd = speed score, cool = cooldown value)\n\n";

  out << "Train by upgrade level\n";
  out << fmt::format("{:>5} | {:>7} {:>7} {:>7}\n", "level", "damage", "hp", "price");
  for (int level = 0; level <= kLastTrainLevel; ++level) {
    out << fmt::format("{:>5} | {:>7} {:>7} {:>7}\n", level, StaticValue::CongThucDameCar(level),
                       StaticValue::CongThucHpCar(level), StaticValue::CongThucPriceUpgradeCar(level));
  }
  out << "\nExperience for the next level-up\n";
  out << fmt::format("{:>5} | {:>6}\n", "level", "exp");
  for (int level = 0; level <= kLastPlayerLevel; ++level) out << fmt::format("{:>5} | {:>6}\n", level, Exp(level));
}

}  // namespace

int RunBalanceCommand(bool json, std::ostream& out) {
  if (json)
    WriteJson(out);
  else
    WriteTables(out);
  // Flushing first lets a buffered write that fails show in the stream's state, so the test below
  // can return 1 for it.
  out.flush();
  return out ? 0 : 1;
}
