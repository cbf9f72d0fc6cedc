// Spawning and despawning a small prefab through a named pool in steady state: cost and heap
// allocations (the goal is zero once the pool is warm).

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace {

// What a bullet carries: a behaviour that resets itself on reuse.
class BulletBody : public Behaviour {
 public:
  void OnEnable() override { travelled = 0.f; }
  void Update() override { travelled += 0.1f; }
  float travelled = 0.f;
};

void RegisterBullet() {
  Prefabs::Register("BenchBullet", [](Transform* parent) {
    GameObject* root = GameObject::Create("BenchBullet", parent);
    root->AddComponent<BulletBody>();
    GameObject::Create("Trail", root->transform());
    return root;
  });
}

// Spawn 100 bullets, run a frame, despawn them all, run a frame.
void BM_PoolSpawnDespawn(benchmark::State& state) {
  Engine engine;
  RegisterBullet();
  SpawnPool& pool = Pools::Get("Bullets");
  pool.Preload("BenchBullet", 100);
  std::vector<GameObject*> live;
  live.reserve(100);
  auto cycle = [&] {
    for (int i = 0; i < 100; ++i)
      live.push_back(pool.Spawn("BenchBullet", Vector3(static_cast<float>(i), 0.f, 0.f), Quaternions::identity));
    engine.Tick(1.f / 60.f);
    for (GameObject* go : live) pool.Despawn(go);
    live.clear();
    engine.Tick(1.f / 60.f);
  };
  for (int i = 0; i < 10; ++i) cycle();
  bench::ResetAllocations();
  for (auto _ : state) cycle();
  state.counters["allocs_per_cycle"] =
      benchmark::Counter(static_cast<double>(bench::Allocations()) / static_cast<double>(state.iterations()));
  state.counters["spawns_per_cycle"] = 100;
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
