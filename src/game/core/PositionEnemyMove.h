#pragma once
// Marks an approach route for one enemy type: the object's children are the route's points.
// Read by the wave spawner; posts and hears nothing.

#include "engine/core/Behaviour.h"
#include "game/data/UnitEnums.h"

class PositionEnemyMove : public engine::Behaviour {
 public:
  EnemyType enemyType = EnemyType::g1;
};
