// A stress frame of the battle: 400 of the common enemies holding a band of the field and 3,000 bullets in
// flight toward them; every contact damages an enemy, spawns an impact effect and ends the
// bullet, which the volley replaces at once, as a long fight would. Reports cost per frame (fixed step, update, tweens,
// late update) and heap allocations per frame once everything is warm (the goal is zero).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "AllocCounter.h"
#include "SilentAudio.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioAsset.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"

using engine::Vector3;

namespace {

constexpr int kEnemies = 400;
constexpr int kBullets = 3000;
constexpr float kFieldHalfX = 30.f;
constexpr float kFrameSeconds = 0.02f;
constexpr const char* kKinds[] = {"g1", "g2", "g3", "s3"};

class CombatStress {
 public:
  explicit CombatStress(TypeBullet interaction) {
    DynamicValue::Bullet_Interact_In_Level = interaction;
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    engine.System<engine::AudioSystem>().SetBackend(std::make_unique<bench::SilentAudio>());
    engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json");
    RegisterCombatPrefabs();
    RegisterEnemyPrefabs();
    // Hits play the game's sounds, as they do in play.
    ContentIssues issues;
    AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues);
    DynamicValue::minRangeX = -kFieldHalfX;
    DynamicValue::minRangeZ = -7.f;
    DynamicValue::maxRangeZ = 7.f;
    engine::SpawnPool& enemies = engine::Pools::Get("Enemys");
    for (int i = 0; i < kEnemies; ++i) {
      const float x = -25.f + 20.f * static_cast<float>(i % 40) / 40.f;
      const float z = -6.5f + 13.f * static_cast<float>(i / 40) / 10.f;
      // The common kinds, standing where they were placed, with more hit points than the run
      // can take so the field stays the same while it takes every hit.
      engine::GameObject* go = enemies.Spawn(kKinds[i % 4], Vector3(x, 0.f, z), engine::Quaternions::identity);
      if (auto* enemy = go ? go->GetComponent<EnemyBase>() : nullptr) {
        enemy->maxHp = enemy->currHp = kEnemyHp;
        enemy->onTakeDamage.Add([this](int) { ++hits_; });
        enemies_.push_back(enemy);
      }
    }
    engine::Pools::Get("Bullets").Preload(CombatPrefabNames::kBulletGunRank1, kBullets + 200);
    engine::Pools::Get("Effects").Preload(CombatPrefabNames::kFxImpact, 2000);
    // Fill the field evenly so bullets leave it at a steady rate.
    for (int i = 0; i < kBullets; ++i) Fire(-kFieldHalfX + 2.f * kFieldHalfX * static_cast<float>(i) / kBullets);
  }
  ~CombatStress() {
    DynamicValue::minRangeX = -15.f;
    DynamicValue::Bullet_Interact_In_Level = TypeBullet::Defaul;
    engine::LayerMask::ResetToBuiltIn();
  }

  void Frame() {
    engine.Tick(kFrameSeconds);
    // Top the volley back up from the far side.
    for (int missing = kBullets - engine::Pools::Get("Bullets").spawnedCount(); missing > 0; --missing)
      Fire(kFieldHalfX - 1.f);
  }

  int bullets() { return engine::Pools::Get("Bullets").spawnedCount(); }
  // What the contacts leave alive: floating numbers' and hops' tweens, and impact effects.
  int liveTweens() { return engine.System<engine::TweenManager>().TotalActive(); }
  int liveEffects() { return engine::Pools::Get("Effects").spawnedCount(); }
  // Hits the enemies took so far: one a bullet's contact, once the shields have broken in the
  // warm-up. Bouncing bullets run the whole contact step again for every enemy a hop passes
  // through, so this is what sets the two fields apart.
  long hits() const { return hits_; }
  // Hit points taken so far (ten a plain hit; a shield's hits take none until it breaks).
  double damageDealt() const {
    double dealt = 0.;
    for (const EnemyBase* enemy : enemies_) dealt += static_cast<double>(kEnemyHp - enemy->currHp);
    return dealt;
  }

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

  static constexpr int kEnemyHp = 2'000'000'000;
  engine::Engine engine;
  std::vector<EnemyBase*> enemies_;
  long hits_ = 0;
  int next_ = 0;
};

// The timed frames, apart so an instruction count can be limited to them
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*RunFrames*').
__attribute__((noinline)) void RunFrames(CombatStress& stress, int frames) {
  for (int i = 0; i < frames; ++i) stress.Frame();
}

// Argument: the run's bullet interaction (1 despawn on contact, 7 two-hop bounce, which also
// gathers every bullet's bounce candidates).
void BM_CombatStressFrame(benchmark::State& state) {
  CombatStress stress(static_cast<TypeBullet>(state.range(0)));
  for (int i = 0; i < 200; ++i) stress.Frame();  // warm every pool and list
  bench::ResetAllocations();
  const double dealtBefore = stress.damageDealt();
  const long hitsBefore = stress.hits();
  for (auto _ : state) RunFrames(stress, 1);
  const double allocations = static_cast<double>(bench::Allocations());  // before the counters' own
  const double frames = static_cast<double>(state.iterations());
  state.counters["damage_per_frame"] = (stress.damageDealt() - dealtBefore) / frames;
  state.counters["hits_per_frame"] = static_cast<double>(stress.hits() - hitsBefore) / frames;
  state.counters["live_tweens"] = stress.liveTweens();
  state.counters["live_effects"] = stress.liveEffects();
  state.counters["allocs_per_frame"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
  state.counters["bullets"] = stress.bullets();
  state.counters["enemies"] = kEnemies;
}
BENCHMARK(BM_CombatStressFrame)
    ->Arg(static_cast<int>(TypeBullet::Defaul))
    ->Arg(static_cast<int>(TypeBullet::Boucing2))
    ->Unit(benchmark::kMillisecond);

// A hundred frames of either field after the same warm-up, for counting instructions under
// callgrind (see RunFrames), where the timed benchmark's number of frames would vary.
void BM_CombatCountedFrames(benchmark::State& state) {
  CombatStress stress(static_cast<TypeBullet>(state.range(0)));
  for (int i = 0; i < 200; ++i) stress.Frame();
  for (auto _ : state) RunFrames(stress, 100);
}
BENCHMARK(BM_CombatCountedFrames)
    ->Arg(static_cast<int>(TypeBullet::Defaul))
    ->Arg(static_cast<int>(TypeBullet::Boucing2))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Both frames in one run, one field after the other, and the bouncing one over the despawning one
// (the goal is at most 1.5). Each field is warmed as above, then timed over kTimedFrames frames.
constexpr int kTimedFrames = 300;
struct FieldFigures {
  double frameMs;
  double allocsPerFrame;
  double hitsPerFrame;
};
FieldFigures TimeField(TypeBullet interaction) {
  CombatStress stress(interaction);
  for (int i = 0; i < 200; ++i) stress.Frame();
  bench::ResetAllocations();
  const long hitsBefore = stress.hits();
  const auto start = std::chrono::steady_clock::now();
  RunFrames(stress, kTimedFrames);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return {spent.count() / kTimedFrames, static_cast<double>(bench::Allocations()) / kTimedFrames,
          static_cast<double>(stress.hits() - hitsBefore) / kTimedFrames};
}
void BM_CombatBounceOverDespawn(benchmark::State& state) {
  FieldFigures despawn{}, bounce{};
  for (auto _ : state) {
    despawn = TimeField(TypeBullet::Defaul);
    bounce = TimeField(TypeBullet::Boucing2);
  }
  state.counters["despawn_ms"] = despawn.frameMs;
  state.counters["bounce_ms"] = bounce.frameMs;
  state.counters["ratio"] = bounce.frameMs / despawn.frameMs;
  state.counters["despawn_hits"] = despawn.hitsPerFrame;
  state.counters["bounce_hits"] = bounce.hitsPerFrame;
  state.counters["allocs_per_frame"] = std::max(despawn.allocsPerFrame, bounce.allocsPerFrame);
}
BENCHMARK(BM_CombatBounceOverDespawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
