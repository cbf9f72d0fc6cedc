// A stress frame of the battle: 400 enemies on the field and 3,000 bullets in flight through
// them, piercing, with impact effects spawned at every contact and bullets respawned as they
// leave the area, as a long volley would. Reports cost per frame (fixed step, update, tweens,
// late update) and heap allocations per frame once everything is warm (the goal is zero).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/scenes/CombatPrefabs.h"

using engine::Vector3;

namespace {

constexpr int kEnemies = 400;
constexpr int kBullets = 3000;
constexpr float kFieldHalfX = 30.f;
constexpr float kFrameSeconds = 0.02f;

// An enemy's hit box on the "enemy" layer; it takes the bullets' contacts.
void RegisterEnemyStandIn() {
  engine::Prefabs::Register("BenchEnemy", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("BenchEnemy", parent);
    go->SetLayer(engine::LayerMask::NameToLayer("enemy"));
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    return go;
  });
}

class CombatStress {
 public:
  CombatStress() {
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json");
    RegisterCombatPrefabs();
    RegisterEnemyStandIn();
    DynamicValue::Bullet_Interact_In_Level = TypeBullet::Pierce;
    DynamicValue::minRangeX = -kFieldHalfX;
    DynamicValue::minRangeZ = -7.f;
    DynamicValue::maxRangeZ = 7.f;
    engine::SpawnPool& enemies = engine::Pools::Get("Enemys");
    for (int i = 0; i < kEnemies; ++i) {
      const float x = -20.f + 40.f * static_cast<float>(i % 40) / 40.f;
      const float z = -6.f + 12.f * static_cast<float>(i / 40) / 10.f;
      enemies.Spawn("BenchEnemy", Vector3(x, 0.f, z), engine::Quaternions::identity);
    }
    engine::Pools::Get("Bullets").Preload(CombatPrefabNames::kBulletGunRank1, kBullets + 200);
    engine::Pools::Get("Effects").Preload(CombatPrefabNames::kFxImpact, 2000);
    // Fill the field evenly so bullets leave it at a steady rate.
    for (int i = 0; i < kBullets; ++i) Fire(-kFieldHalfX + 2.f * kFieldHalfX * static_cast<float>(i) / kBullets);
  }
  ~CombatStress() {
    DynamicValue::Bullet_Interact_In_Level = TypeBullet::Defaul;
    DynamicValue::minRangeX = -15.f;
    engine::LayerMask::ResetToBuiltIn();
  }

  void Frame() {
    engine.Tick(kFrameSeconds);
    // Top the volley back up from the far side.
    for (int missing = kBullets - engine::Pools::Get("Bullets").spawnedCount(); missing > 0; --missing)
      Fire(kFieldHalfX - 1.f);
  }

  int bullets() { return engine::Pools::Get("Bullets").spawnedCount(); }

 private:
  void Fire(float x) {
    const float z = -6.5f + 13.f * static_cast<float>(next_++ % 97) / 97.f;
    engine::GameObject* go =
        engine::Pools::Get("Bullets").Spawn(CombatPrefabNames::kBulletGunRank1, Vector3(x, 0.f, z),
                                            engine::Quaternions::LookRotation(engine::Vectors::left));
    auto* b = go->GetComponent<BulletBase>();
    b->atkBullet = 10;
    b->lifespan = 1e6f;  // only the area ends them
    b->OnSpawned();
  }

  engine::Engine engine;
  int next_ = 0;
};

void BM_CombatStressFrame(benchmark::State& state) {
  CombatStress stress;
  for (int i = 0; i < 200; ++i) stress.Frame();  // warm every pool and list
  bench::ResetAllocations();
  for (auto _ : state) stress.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations()) / static_cast<double>(state.iterations()));
  state.counters["bullets"] = stress.bullets();
  state.counters["enemies"] = kEnemies;
}
BENCHMARK(BM_CombatStressFrame)->Unit(benchmark::kMillisecond);

}  // namespace
