#pragma once
// Helpers of the designers' level spreadsheet converter: enemy codes to enemy types, each type's
// default entry position, and which types are wave bosses. Reads and posts nothing.

#include <string_view>

#include "game/data/UnitEnums.h"

class CSVtoSO {
 public:
  // "g1" … "b4" (exact, case-sensitive) to the member of that name; anything else, "b5"
  // included, logs the text and "sai boss type" as errors and yields s1.
  static EnemyType GetEnemyType(std::string_view s);
  // Where an enemy of this type enters when a wave does not say.
  static StartPositonType GetPosInit(EnemyType enemyType);
  // True for the bosses a level wave can bring: b1, b2, b3, b4.
  static bool CheckHaveBoss(EnemyType type);
};
