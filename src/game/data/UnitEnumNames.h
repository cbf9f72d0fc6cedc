/*
 * Ties the integer values of level and catalogue enumerations to their enumerator names through
 * compile-time tables. A specialisation pairs first, the integer its table starts at, with names,
 * so position i stands for the value first + i. UserDataJson derives the accepted range of a
 * stored enumeration from the same two members of EnumNames, so a table's length matters as much
 * as its order. An enumerator added to one of these enumerations needs its name at the matching
 * position, since nothing here checks the two against each other.
 */
#pragma once
// Enumerator names of the catalogue and level enumerations (see EnumNames.h).

#include "game/data/AbilityType.h"
#include "game/data/EnumNames.h"
#include "game/data/PetType.h"
#include "game/data/SkillType.h"
#include "game/data/UnitEnums.h"

template <>
struct EnumNames<PhaseType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 4> names{"None", "Normal", "FixTrain", "Boss"};
};

template <>
struct EnumNames<EnvironmentType> {
  static constexpr int first = 0;
  // The numbers in these names run one ahead of the values: "Type_1" is 0 and "Type_4" is 3, which
  // leaves 4 for "Station".
  static constexpr std::array<std::string_view, 5> names{"Type_1", "Type_2", "Type_3", "Type_4", "Station"};
};

template <>
struct EnumNames<EnemyType> {
  static constexpr int first = 0;
  // Thirteen names for the values 0 to 12; the groups have different sizes, so inserting a name
  // shifts the ones after it: "s1" is 4 and "b1" is 8.
  static constexpr std::array<std::string_view, 13> names{"g1", "g2", "g3", "f1", "s1", "s2", "s3",
                                                          "s4", "b1", "b2", "b3", "b4", "b5"};
};

template <>
struct EnumNames<TurnType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"None", "ShowOnly", "Show_With_Other_Turn"};
};

template <>
struct EnumNames<StartPositonType> {
  // Starts at 1 because the enumeration has no member 0. "Under_Ground" at position 2 is therefore
  // 2 + 1 = 3; with first = 0 the names would be off by one.
  static constexpr int first = 1;
  static constexpr std::array<std::string_view, 3> names{"Fly", "Ground", "Under_Ground"};
};

template <>
struct EnumNames<SupportPosition> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"p_1", "p_2", "p_3"};
};

template <>
struct EnumNames<AbilityType> {
  static constexpr int first = 0;
  // Eighteen entries from 0 cover the values 0 to 17.
  static constexpr std::array<std::string_view, 18> names{"None",
                                                          "Healing",
                                                          "Increased_hp",
                                                          "Increase_damage",
                                                          "Increased_attack_speed",
                                                          "Bullet_Pierce",
                                                          "Bullet_Boucing2",
                                                          "MultiShot",
                                                          "MultiShot_R2",
                                                          "MultiShot_R3",
                                                          "DiagonalShot",
                                                          "DiagonalShot_R2",
                                                          "DiagonalShot_R3",
                                                          "Double_bullet",
                                                          "Double_bullet_R2",
                                                          "Double_bullet_R3",
                                                          "Full_Healing",
                                                          "Big_Increase_damage"};
};

template <>
struct EnumNames<SkillType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"Skill_1", "Skill_2", "Skill_3"};
};

template <>
struct EnumNames<PetType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 6> names{"Cat_1", "Cat_2", "Cat_3", "Dog_1", "Dog_2", "Dog_3"};
};
