/*
 * Numbers the events of the bus and pairs them with the texts that the dispatcher writes in its
 * log lines.
 */
#pragma once
// The notifications carried by the event bus. The numbers are fixed; members that nobody posts
// keep their place.

#include "game/data/EnumNames.h"

enum class EventID : int {
  NONE = 0,
  START_LEVEL = 1,
  ENEMY_DIE = 2,
  STAGE_GAME_CHANGED = 3,
  STAR_GAME = 4,
  START_PHASE = 5,
  BOSS_INIT = 6,
  CHANGE_COIN = 7,
  END_LEVEL = 8,
  RUN_BACKGROUND = 9,
  STOP_BACKGROUND = 10,
  CLAIM_EXP = 11,
  Claimed_exp = 12,
  END_WAVE = 13,
  RUN_SKILL = 14,
  RUN_SKILL2 = 15,
  TAKE_DAME = 16,
  BS_ATK2 = 17,
  BS_GUN1_DIE = 18,
  BS_GUN2_DIE = 19,
  Buy_Complete = 20,
  Show_Boss_5 = 21,
  Revival = 22,
  Booster_Mode2 = 23,
};

template <>
struct EnumNames<EventID> {
  static constexpr int first = 0;
  // Matched by position: RUN_SKILL2 is 15, so its name is the sixteenth string. A new event needs
  // its name at the same position and a larger array size; a missing string would still compile
  // and leave an empty name.
  static constexpr std::array<std::string_view, 24> names{
      "NONE",        "START_LEVEL", "ENEMY_DIE",    "STAGE_GAME_CHANGED", "STAR_GAME",       "START_PHASE",
      "BOSS_INIT",   "CHANGE_COIN", "END_LEVEL",    "RUN_BACKGROUND",     "STOP_BACKGROUND", "CLAIM_EXP",
      "Claimed_exp", "END_WAVE",    "RUN_SKILL",    "RUN_SKILL2",         "TAKE_DAME",       "BS_ATK2",
      "BS_GUN1_DIE", "BS_GUN2_DIE", "Buy_Complete", "Show_Boss_5",        "Revival",         "Booster_Mode2"};
};
