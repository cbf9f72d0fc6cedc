#pragma once
// Test-only enemy: a pooled EnemyBase that records what the wave spawner handed it and does
// nothing by itself; tests kill enemies by posting ENEMY_DIE.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/combat/enemies/EnemyBase.h"

namespace flow_test {

class TestEnemy : public EnemyBase {
 public:
  void InitEnemy() override {
    ++inits;
    routes.clear();
  }
  void HandelAction(engine::Transform* positions) override { routes.push_back(positions); }
  int inits = 0;
  std::vector<engine::Transform*> routes;
};

inline void RegisterTestEnemy() {
  engine::Prefabs::Register("TestEnemy", [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("TestEnemy", parent);
    go->AddComponent<TestEnemy>();
    return go;
  });
}

}  // namespace flow_test
