#pragma once
// The scene's wave spawner: for one wave it picks the enemy template of the wave's type and the
// entry group of its start position, spawns the enemies one by one from the "Enemys" pool, hands
// each the approach routes of its type and calls the phase back once the wave has spawned.
// Templates, entry groups and routes are scene data. Posts and hears no events.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/data/LevelData.h"

namespace engine {
class Transform;
}

class PositionEnemyMove;

class TurnEnemy : public engine::Behaviour {
 public:
  // An enemy template: the prefab the pool builds and the enemy type it is.
  struct EnemyTemplate {
    std::string prefab;
    EnemyType type = EnemyType::g1;
  };

  int amountEnemy = 0;
  std::vector<EnemyTemplate> enemyTemplatesArr;
  engine::Ref<engine::Transform> startPosFly;
  engine::Ref<engine::Transform> startPosGround;
  engine::Ref<engine::Transform> startPosUnderGround;
  engine::Ref<engine::Transform> startPosLine;
  TurnType type = TurnType::ShowOnly;
  std::vector<engine::Ref<PositionEnemyMove>> positionEnemyMoves;
  // Chance that a Ground wave enters through the line group instead of the ground group.
  float lineEntryChance = 0.f;

  void Init(const TurnData& turnUnit, std::function<void(TurnType)> _type);
  void GetEnemyTemplate(EnemyType enemyType);
  void OnSpwamEnemy();
  void EndTurnAction();

  const EnemyTemplate* currentTemplate() const { return hasTemplate_ ? &enemyTemplates_ : nullptr; }
  engine::Transform* startPos() const;

 private:
  // What one spawn routine works from, copied when it starts: a phase can end and the next one
  // start while a routine still rests after its last spawn, and it must finish its own wave.
  struct Wave {
    EnemyTemplate enemyTemplate;
    bool hasTemplate = false;
    engine::Ref<engine::Transform> startPos;
    EnemyType enemyType = EnemyType::g1;
    int amount = 0;
    TurnType type = TurnType::ShowOnly;
    std::function<void(TurnType)> action;
  };
  engine::Routine Spawning(Wave wave);
  static void SpawnOne(const Wave& wave, const std::vector<engine::Ref<PositionEnemyMove>>& routes);

  EnemyTemplate enemyTemplates_;
  bool hasTemplate_ = false;
  engine::Ref<engine::Transform> startPos_;
  std::function<void(TurnType)> action_;
  EnemyType enemyType_ = EnemyType::g1;
};
