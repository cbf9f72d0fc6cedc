/*
 * Sets up a complete but minimal game world before each test and gives the test handles to steer
 * and observe it. SetUp registers the prefabs by name, builds the train and then the other
 * objects, links them through plain pointers and runs one frame. A test then describes its waves
 * with MakePhase, reports deaths with KillEnemies, and reads the outcome from SpawnedEnemies and
 * Blocks.
 */
#pragma once
// A small play scene for the flow tests: GameManager wired to a train, station, level, phase,
// wave spawner with one entry point per group, and two tiny scenery blocks. Enemies are plain
// pooled objects ("TestEnemy") that the tests kill by posting ENEMY_DIE.

#include <string>

#include "FlowTestKit.h"
#include "TestEnemy.h"
#include "TrainRig.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "game/core/Background.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Phase.h"
#include "game/core/TrainStation.h"
#include "game/core/TurnEnemy.h"

namespace flow_test {

inline engine::GameObject* BuildTestBlock(EnvironmentType type, engine::Transform* parent) {
  // The enum's number goes into the name, so blocks of different types can be told apart in the
  // hierarchy.
  auto* root = engine::GameObject::Create("Block_" + std::to_string(static_cast<int>(type)), parent);
  auto* block = root->AddComponent<EnvironmentPhase>();
  block->type = type;
  auto* env = engine::GameObject::Create("env", root->transform());
  block->enviroment = env;
  auto* hills = engine::GameObject::Create("hills", env->transform())->AddComponent<Background>();
  // An end at -1000 lies far beyond the station's run from 40 to -40 in this scene.
  hills->Xend = -1000.f;
  auto* track = engine::GameObject::Create("track", env->transform())->AddComponent<Background>();
  track->isLoop = false;
  track->Xend = -1000.f;
  // The non-looping track, not the hills, serves as the block's line end.
  block->trainLineEnd = track;
  block->gateStart = engine::GameObject::Create("gate", root->transform());
  return root;
}

class FlowSceneTest : public FlowTest {
 protected:
  void SetUp() override {
    // The base set-up resets the event dispatcher, settings store and catalogue, so it has to run
    // before components are built on them.
    FlowTest::SetUp();
    RegisterTestEnemy();
    // A prefab factory receives only the parent, so each lambda fixes the block type. The names
    // must match the templates listed below.
    engine::Prefabs::Register("TestBlock_1",
                              [](engine::Transform* p) { return BuildTestBlock(EnvironmentType::Type_1, p); });
    engine::Prefabs::Register("TestBlock_2",
                              [](engine::Transform* p) { return BuildTestBlock(EnvironmentType::Type_2, p); });
    engine::Prefabs::Register("TestBlock_S",
                              [](engine::Transform* p) { return BuildTestBlock(EnvironmentType::Station, p); });
    // BuildTrain opens and closes its own build scope, so it is called before the one below.
    train = BuildTrain(engine);
    {
      engine::BuildScope scope(engine);
      station = engine::GameObject::Create("Station")->AddComponent<TrainStation>();
      station->Xstart = 40.f;
      station->Xstation = 0.f;
      station->Xend = -40.f;
      spawner = engine::GameObject::Create("TurnEnemy")->AddComponent<TurnEnemy>();
      // Each group has a single child at x = 10, and the lambda returns the group's transform, not
      // the child's.
      auto group = [&](const char* name) {
        auto* g = engine::GameObject::Create(name, spawner->transform());
        engine::GameObject::Create("p0", g->transform())->transform()->SetPosition({10.f, 0.f, 0.f});
        return g->transform();
      };
      spawner->startPosFly = group("fly");
      spawner->startPosGround = group("ground");
      spawner->startPosUnderGround = group("under");
      spawner->startPosLine = group("line");
      // Four enemy types share one prefab. A phase using another type has no template here.
      for (EnemyType t : {EnemyType::g1, EnemyType::f1, EnemyType::s1, EnemyType::s4})
        spawner->enemyTemplatesArr.push_back({"TestEnemy", t});
      root = engine::GameObject::Create("EnviromentRoot")->transform();
      const std::vector<EnvironmentTemplate> templates{{"TestBlock_1", EnvironmentType::Type_1},
                                                       {"TestBlock_2", EnvironmentType::Type_2},
                                                       {"TestBlock_S", EnvironmentType::Station}};
      phase = engine::GameObject::Create("Phase")->AddComponent<Phase>();
      phase->currentTurn = spawner;
      phase->enviromentRoot = root;
      phase->enviromnetTemplates = templates;
      level = engine::GameObject::Create("Level")->AddComponent<Level>();
      level->currentPhase = phase;
      level->enviromentRoot = root;
      level->enviromnetTemplates = templates;
      gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
      gm->phase = phase;
      gm->level = level;
      gm->trainBase = train;
      gm->trainStation = station;
    }
    // The links above are all set before this first frame.
    engine.Tick(0.02f);
  }

  int SpawnedEnemies() { return engine::Pools::Get("Enemys").spawnedCount(); }
  // The sender is the train, so the event counts a death without saying which enemy died.
  void KillEnemy() {
    EventDispatcher::Instance()->PostEvent(EventID::ENEMY_DIE, engine::Ref<engine::Component>(train));
  }
  void KillEnemies(int n) {
    for (int i = 0; i < n; ++i) KillEnemy();
  }
  // Blocks now under the scenery root that are not being destroyed.
  std::vector<EnvironmentPhase*> Blocks() {
    std::vector<EnvironmentPhase*> out;
    root->gameObject()->GetComponentsInChildren(out);
    return out;
  }

  // Filled by SetUp; the fixture never deletes these objects.
  TrainBase* train = nullptr;
  TrainStation* station = nullptr;
  TurnEnemy* spawner = nullptr;
  engine::Transform* root = nullptr;
  Phase* phase = nullptr;
  Level* level = nullptr;
  GameManager* gm = nullptr;
};

// Makes one turn per entry, in order: waves {3, 5} give a turn of 3 enemies and then one of 5. An
// empty list gives a phase without turns.
inline PhaseData MakePhase(PhaseType type, EnvironmentType env, std::vector<int> waves,
                           EnemyType enemy = EnemyType::g1) {
  PhaseData p;
  p.type = type;
  p.environmentType = env;
  for (int n : waves) p.turns.push_back({enemy, n, TurnType::ShowOnly, StartPositonType::Ground});
  return p;
}

}  // namespace flow_test
