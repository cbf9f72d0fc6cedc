// Cost of the scheduler per frame with many routines, and heap allocations per frame in steady
// state (the goal is zero).

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/scheduler/DelayedActions.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

constexpr int kRoutines = 10000;
constexpr int kHosts = 100;
constexpr float kFrame = 1.f / 60.f;

std::vector<Host*> MakeHosts() {
  std::vector<Host*> hosts;
  for (int i = 0; i < kHosts; ++i) hosts.push_back(GameObject::Create("host")->AddComponent<Host>());
  return hosts;
}

Routine LongWait() { co_await Seconds{1e9f}; }

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

Routine Blink(float seconds) {
  for (;;) co_await Seconds{seconds};
}

// Allocations per measured iteration (one frame), plus how much work a frame holds.
void Report(benchmark::State& state, size_t allocations, const char* workName, int work) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters[workName] = work;
}

// Starts 10,000 routines made by `make(i)`, warms up for a second, then measures frames.
template <class Make>
void SteadyFrames(benchmark::State& state, Make make) {
  Engine engine;
  auto hosts = MakeHosts();
  for (int i = 0; i < kRoutines; ++i) StartCoroutine(hosts[i % kHosts], make(i));
  for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
  bench::ResetAllocations();
  for (auto _ : state) engine.Tick(kFrame);
  Report(state, bench::Allocations(), "routines", kRoutines);
}

// Sleeping on a long wait: what waiting costs.
void BM_WaitingRoutines(benchmark::State& state) {
  SteadyFrames(state, [](int) { return LongWait(); });
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Resuming every frame.
void BM_ResumingEveryFrame(benchmark::State& state) {
  SteadyFrames(state, [](int) { return EveryFrame(); });
}
BENCHMARK(BM_ResumingEveryFrame)->Unit(benchmark::kMicrosecond);

// Timed waits that keep ending and starting again.
void BM_TimedLoops(benchmark::State& state) {
  SteadyFrames(state, [](int i) { return Blink(0.05f + 0.001f * static_cast<float>(i % 100)); });
}
BENCHMARK(BM_TimedLoops)->Unit(benchmark::kMicrosecond);

// Delayed actions started and finished every frame (100 per frame): the frame allocator keeps
// this off the heap once warm, beyond what the action's own capture needs.
void BM_DelayedActionChurn(benchmark::State& state) {
  Engine engine;
  auto hosts = MakeHosts();
  int fired = 0;
  auto churn = [&] {
    for (Host* h : hosts) StartDelayAction(h, 0.f, [&fired] { ++fired; });
    engine.Tick(kFrame);
  };
  for (int i = 0; i < 10; ++i) churn();
  bench::ResetAllocations();
  for (auto _ : state) churn();
  Report(state, bench::Allocations(), "actions_per_frame", kHosts);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedActionChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
