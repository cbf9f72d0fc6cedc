// Cost of the tween manager per frame with many active tweens, and heap allocations per frame
// (the goal is zero), plus creation on a warm pool.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

// Allocations per measured iteration (one frame), plus how much work a frame holds.
void Report(benchmark::State& state, size_t allocations, const char* workName, int work) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters[workName] = work;
}

// 10,000 transforms each moving back and forth forever, with an update callback.
void BM_ActiveMoveTweens(benchmark::State& state) {
  Engine engine;
  int updates = 0;
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = GameObject::Create("mover")->transform();
    Tweens::Move(t, Vector3(static_cast<float>(i % 50), 1.f, 2.f), 0.5f + 0.01f * (i % 30))
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::OutCubic)
        .OnUpdate([&updates] { ++updates; });
  }
  for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
  bench::ResetAllocations();
  for (auto _ : state) engine.Tick(kFrame);
  Report(state, bench::Allocations(), "tweens", kTweens);
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_ActiveMoveTweens)->Unit(benchmark::kMicrosecond);

// 10,000 looping Catmull-Rom paths.
void BM_ActivePathTweens(benchmark::State& state) {
  Engine engine;
  const std::vector<Vector3> route = {{0, 0, 0}, {4, 0, 6}, {10, 0, 2}, {12, 0, 12}, {2, 0, 14}};
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = GameObject::Create("flier")->transform();
    Tweens::Path(t, route, 3.f, PathType::CatmullRom).SetLoops(-1).OnWaypointChange([](int) {});
  }
  for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
  bench::ResetAllocations();
  for (auto _ : state) engine.Tick(kFrame);
  Report(state, bench::Allocations(), "tweens", kTweens);
}
BENCHMARK(BM_ActivePathTweens)->Unit(benchmark::kMicrosecond);

// 10,000 value tweens through a getter and setter.
void BM_ActiveValueTweens(benchmark::State& state) {
  Engine engine;
  std::vector<Color> colors(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Color* c = &colors[static_cast<size_t>(i)];
    Tweens::To<Color>(
        nullptr, [c] { return *c; }, [c](Color v) { *c = v; }, Color{0.f, 0.f, 0.f, 0.f}, 1.f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
  bench::ResetAllocations();
  for (auto _ : state) engine.Tick(kFrame);
  Report(state, bench::Allocations(), "tweens", kTweens);
}
BENCHMARK(BM_ActiveValueTweens)->Unit(benchmark::kMicrosecond);

// Short tweens started and completed every frame on a warm pool (100 per frame): shortcut
// creation and an OnComplete whose capture fits std::function's small buffer stay off the heap.
void BM_ShortTweenChurn(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> movers;
  for (int i = 0; i < 100; ++i) movers.push_back(GameObject::Create("coin")->transform());
  int done = 0;
  auto churn = [&] {
    for (Transform* t : movers) Tweens::MoveY(t, 1.f, 0.f).OnComplete([&done] { ++done; });
    engine.Tick(kFrame);
  };
  for (int i = 0; i < 10; ++i) churn();
  bench::ResetAllocations();
  for (auto _ : state) churn();
  Report(state, bench::Allocations(), "tweens_per_frame", 100);
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_ShortTweenChurn)->Unit(benchmark::kMicrosecond);

// Floating numbers as a crowded fight makes them: 270 a frame, each popping in on a bounce
// while it drifts for half a second (one move-and-scale tween) and told when it arrives, so
// about 6,750 are in flight in steady state.
void BM_FloatingNumbers(benchmark::State& state) {
  constexpr int kPerFrame = 270;
  constexpr float kSeconds = 0.5f;
  constexpr float kFightFrame = 0.02f;
  Engine engine;
  std::vector<Transform*> numbers;
  for (int i = 0; i < kPerFrame * 27; ++i) numbers.push_back(GameObject::Create("number")->transform());
  size_t next = 0;
  int arrived = 0;
  auto frame = [&] {
    for (int i = 0; i < kPerFrame; ++i) {
      Transform* t = numbers[next];
      next = (next + 1) % numbers.size();
      t->SetLocalScale(Vector3(0.f));
      const Vector3 p = t->position();
      Tweens::MoveAndScale(t, Vector3(p.x - 0.3f, p.y, p.z + 0.3f), Vector3(0.5f), Ease::OutBounce, kSeconds)
          .OnComplete([&arrived] { ++arrived; });
    }
    engine.Tick(kFightFrame);
  };
  for (int i = 0; i < 40; ++i) frame();
  bench::ResetAllocations();
  for (auto _ : state) frame();
  Report(state, bench::Allocations(), "numbers_per_frame", kPerFrame);
  state.counters["in_flight"] = Tweens::TotalActive();
  benchmark::DoNotOptimize(arrived);
}
BENCHMARK(BM_FloatingNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
