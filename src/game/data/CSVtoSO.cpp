/*
 * Maps enemy codes to types and types to wave defaults; the functions are independent lookups
 * without state.
 */
#include "game/data/CSVtoSO.h"

#include "engine/core/Log.h"
#include "game/data/UnitEnumNames.h"

EnemyType CSVtoSO::GetEnemyType(std::string_view s) {
  // b5 is the gold-mode boss: the spreadsheet never places it, so it counts as an unknown code.
  if (auto type = EnumFromName<EnemyType>(s); type && *type != EnemyType::b5) return *type;
  engine::Debug::LogError("{}", s);
  engine::Debug::LogError("sai boss type");
  // The fallback is a real type, so only the log tells a bad code from a genuine "s1".
  return EnemyType::s1;
}

StartPositonType CSVtoSO::GetPosInit(EnemyType enemyType) {
  switch (enemyType) {
    case EnemyType::g1:
    case EnemyType::g2:
    case EnemyType::g3:
    case EnemyType::s1:
    case EnemyType::s3:
    case EnemyType::b1:
    case EnemyType::b2:
    case EnemyType::b3:
    case EnemyType::b4:
      return StartPositonType::Ground;
    case EnemyType::s4:
      return StartPositonType::Under_Ground;
    // Types not listed above enter as flyers, b5 among them.
    default:
      return StartPositonType::Fly;
  }
}

bool CSVtoSO::CheckHaveBoss(EnemyType type) {
  // s1 is not counted here, although TurnEnemy plays the boss music for it.
  return type == EnemyType::b1 || type == EnemyType::b2 || type == EnemyType::b3 || type == EnemyType::b4;
}
