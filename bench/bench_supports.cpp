// Allies and the common enemies' loops. Supports at work: the four kinds riding a train while 60 common enemies stand
// in their reach behind the car, so the gunners fire bursts and shells and the flamer burns on every step. Reports the
// cost of a frame and heap allocations per frame once everything is warm (the goal is zero).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AllocCounter.h"
#include "ShippedContent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/AudioAsset.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/data/UnitData.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"

using engine::Vector3;

namespace {

constexpr int kEnemies = 60;
constexpr float kFrameSeconds = 0.02f;

class SupportStress {
 public:
  SupportStress() {
    bench::LoadShippedContent(engine);
    RegisterCombatPrefabs();
    RegisterEnemyPrefabs();
    RegisterAllyPrefabs();
    auto* train = engine::GameObject::Create("train")->AddComponent<TrainBase>();
    for (SupportType type : {SupportType::Type_1, SupportType::Type_2, SupportType::Type_3, SupportType::Main}) {
      engine::GameObject* go =
          engine::Prefabs::Instantiate(SupportPrefabName(type), Vector3(0.f, 1.f, 0.f), engine::Quaternions::identity);
      auto* support = go->GetComponent<SupportBase>();
      support->train = train;
      support->Init(type);
      support->canShoot = true;
    }
    // Behind the car (the supports' side) and within every reach; too tough to die.
    for (int i = 0; i < kEnemies; ++i) {
      const Vector3 at(-4.f - static_cast<float>(i % 6), 0.f, -5.f + static_cast<float>(i / 6));
      engine::GameObject* go =
          engine::Pools::Get("Enemys").Spawn(i % 2 ? "g1" : "s3", at, engine::Quaternions::identity);
      if (auto* enemy = go ? go->GetComponent<EnemyBase>() : nullptr) enemy->maxHp = enemy->currHp = 2'000'000'000;
    }
  }
  ~SupportStress() { engine::LayerMask::ResetToBuiltIn(); }

  void Frame() { engine.Tick(kFrameSeconds); }
  int bullets() { return engine::Pools::Get("Bullets").spawnedCount(); }
  // Hit points taken off the field so far (bursts, shells and flame).
  double damage() {
    std::vector<EnemyBase*> enemies;
    engine.FindObjectsOfType(enemies);
    double sum = 0.0;
    for (EnemyBase* e : enemies) sum += static_cast<double>(e->maxHp) - static_cast<double>(e->currHp);
    return sum;
  }

 private:
  engine::Engine engine;
};

void BM_SupportsFiringFrame(benchmark::State& state) {
  SupportStress stress;
  for (int i = 0; i < 500; ++i) stress.Frame();  // warm every pool, track entry and list
  const double before = stress.damage();
  bench::ResetAllocations();
  for (auto _ : state) stress.Frame();
  const size_t allocations = bench::Allocations();
  state.counters["damage_per_frame"] =
      benchmark::Counter((stress.damage() - before) / static_cast<double>(state.iterations()));
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["bullets"] = stress.bullets();
}
BENCHMARK(BM_SupportsFiringFrame)->Unit(benchmark::kMicrosecond);

// Melee and ranged loops: 200 common enemies walking up, striking the train, backing off and
// shooting, on a train too tough to die.
class EnemyLoopStress {
 public:
  EnemyLoopStress() {
    bench::LoadShippedContent(engine);
    RegisterCombatPrefabs();
    RegisterEnemyPrefabs();
    engine::GameObject* trainObject = engine::GameObject::Create("train");
    train = trainObject->AddComponent<TrainBase>();
    train->maxHp = train->currHp = 2'000'000'000;
    engine::GameObject* strikes = engine::GameObject::Create("strikes", trainObject->transform());
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* point = engine::GameObject::Create("point", strikes->transform());
      point->transform()->SetPosition({3.f, 0.f, -3.f + 2.f * static_cast<float>(i)});
      engine::GameObject::Create("a", point->transform())->transform()->SetPosition({6.f, 0.f, 0.f});
      engine::GameObject::Create("b", point->transform())->transform()->SetPosition({7.f, 0.f, 1.f});
    }
    train->rootPointHitMele = strikes->transform();
    engine::GameObject* route = engine::GameObject::Create("route");
    for (int i = 0; i < 5; ++i)
      engine::GameObject::Create("p", route->transform())
          ->transform()
          ->SetPosition({8.f + static_cast<float>(i), 0.f, -4.f + 2.f * static_cast<float>(i)});
    for (int i = 0; i < kLoopEnemies; ++i) {
      const char* kind = i % 4 == 3 ? "s1" : "g1";
      engine::GameObject* go = engine::Pools::Get("Enemys").Spawn(
          kind, Vector3(12.f + static_cast<float>(i % 10), 0.f, -5.f + static_cast<float>(i / 20)),
          engine::Quaternions::identity);
      auto* enemy = go->GetComponent<EnemyBase>();
      enemy->train = train;
      enemy->InitEnemy();
      enemy->maxHp = enemy->currHp = 2'000'000'000;
      enemy->HandelAction(route->transform());
    }
  }
  ~EnemyLoopStress() { engine::LayerMask::ResetToBuiltIn(); }

  void Frame() { engine.Tick(kFrameSeconds); }
  TrainBase* train = nullptr;
  static constexpr int kLoopEnemies = 200;

 private:
  engine::Engine engine;
};

void BM_EnemyLoopsFrame(benchmark::State& state) {
  EnemyLoopStress stress;
  for (int i = 0; i < 1000; ++i) stress.Frame();  // every enemy has struck and backed off by now
  const int hpBefore = stress.train->currHp;
  bench::ResetAllocations();
  for (auto _ : state) stress.Frame();
  const size_t allocations = bench::Allocations();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["train_damage_per_frame"] = benchmark::Counter(static_cast<double>(hpBefore - stress.train->currHp) /
                                                                static_cast<double>(state.iterations()));
  state.counters["enemies"] = EnemyLoopStress::kLoopEnemies;
}
BENCHMARK(BM_EnemyLoopsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
