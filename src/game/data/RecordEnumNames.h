/*
 * Gives each enumeration of the record a table of its enumerators' spellings. An entry's position
 * plus `first` is the enumerator's value, so the tables must keep the order of the enum
 * declarations.
 */
#pragma once
// Enumerator names of the player record's enumerations (see EnumNames.h); settings keys such as
// "ads_gun_Type_2" are built from them.

#include "game/data/EnumNames.h"
#include "game/data/GunLevel.h"
#include "game/data/GunRank.h"
#include "game/data/GunType.h"
#include "game/data/SupportType.h"
#include "game/data/TrainLevelAtk.h"
#include "game/data/TrainLevelHP.h"
#include "game/data/TrainType.h"

// These spellings become part of stored settings keys through SettingsKeys::AdsGun, so changing
// one would leave the count saved under the old key unread.
template <>
struct EnumNames<GunType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 4> names{"Type_1", "Type_2", "Type_3", "Type_4"};
};

// Names count from 1 but values from 0: gun_lv10 has the value 9 and stands at position 9.
template <>
struct EnumNames<GunLevel> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 15> names{"gun_lv1",  "gun_lv2",  "gun_lv3",  "gun_lv4",  "gun_lv5",
                                                          "gun_lv6",  "gun_lv7",  "gun_lv8",  "gun_lv9",  "gun_lv10",
                                                          "gun_lv11", "gun_lv12", "gun_lv13", "gun_lv14", "gun_lv15"};
};

template <>
struct EnumNames<GunRank> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"gun_rank_1", "gun_rank_2", "gun_rank_3"};
};

// The texts equal the first three of GunType, so a name has a meaning only together with its
// enumeration.
template <>
struct EnumNames<TrainType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 3> names{"Type_1", "Type_2", "Type_3"};
};

template <>
struct EnumNames<TrainLevelAtk> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 15> names{
      "train_Atk_lv1",  "train_Atk_lv2",  "train_Atk_lv3",  "train_Atk_lv4",  "train_Atk_lv5",
      "train_Atk_lv6",  "train_Atk_lv7",  "train_Atk_lv8",  "train_Atk_lv9",  "train_Atk_lv10",
      "train_Atk_lv11", "train_Atk_lv12", "train_Atk_lv13", "train_Atk_lv14", "train_Atk_lv15"};
};

// The array size has to grow together with the enumeration. Too many names fail to compile, but
// too few compile and leave empty names at the end.
template <>
struct EnumNames<TrainLevelHP> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 15> names{
      "train_Hp_lv1",  "train_Hp_lv2",  "train_Hp_lv3",  "train_Hp_lv4",  "train_Hp_lv5",
      "train_Hp_lv6",  "train_Hp_lv7",  "train_Hp_lv8",  "train_Hp_lv9",  "train_Hp_lv10",
      "train_Hp_lv11", "train_Hp_lv12", "train_Hp_lv13", "train_Hp_lv14", "train_Hp_lv15"};
};

// Main comes last, at position 3, because its value follows Type_3.
template <>
struct EnumNames<SupportType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 4> names{"Type_1", "Type_2", "Type_3", "Main"};
};
