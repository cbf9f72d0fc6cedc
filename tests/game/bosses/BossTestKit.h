#pragma once
// Set-up of the boss tests on top of the enemy tests' fixture: the boss prefabs, a run controller
// holding a train whose hit box sits on the "player" layer, and a route for the gun boss.

#include <string_view>

#include "../foes/FoesTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/core/GameManager.h"
#include "game/scenes/BossPrefabs.h"

namespace boss_test {

class BossTest : public foes_test::FoesTest {
 protected:
  void SetUp() override {
    foes_test::FoesTest::SetUp();
    RegisterBossPrefabs();
    train = MakeTrain();
    train->gameObject()->SetLayer(engine::LayerMask::NameToLayer("player"));
    auto* box = train->gameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize({4.f, 4.f, 4.f});
    train->collider = box;
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->trainBase = train;
  }

  // A boss taken from "Enemys" and started as the wave spawner does, heading for `routePoint`.
  template <class T>
  T* StartBoss(std::string_view prefab, engine::Vector3 at, engine::Vector3 routePoint) {
    T* boss = SpawnEnemy<T>(prefab, at);
    if (!boss) return nullptr;
    boss->InitEnemy();
    boss->HandelAction(Points(nullptr, "route", {routePoint}));
    return boss;
  }

  int LiveEnemies() { return engine::Pools::Get("Enemys").spawnedCount(); }

  TrainBase* train = nullptr;
  GameManager* gm = nullptr;
};

}  // namespace boss_test
