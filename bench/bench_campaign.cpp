// Campaign throughput: the headless game with its bot from a fresh profile through levels 1 to 5
// on one thread, reported as game seconds per wall second (the goal is at least 3,000), and the
// heap allocations of its frames in steady state: a minute of the first level's fight, game and
// bot together (the goal is zero).

#include <benchmark/benchmark.h>

#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"
#include "AllocCounter.h"
#include "app/headless/Bot.h"
#include "engine/core/Log.h"

namespace {

void BM_CampaignLevels1To5(benchmark::State& state) {
  engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int levels = 0;
  int wins = 0;
  std::string stop;
  for (auto _ : state) {
    SimOptions options;
    options.contentDir = RW_CONTENT_DIR;
    options.levels = 5;
    options.seed = 1;
    // Until every level can be won a stuck bot must not hold the benchmark forever.
    options.maxGameSeconds = 5 * 900.0;
    HeadlessRunner runner(options);
    std::string error;
    if (!runner.Start(error)) {
      state.SkipWithError(("the game cannot start: " + error).c_str());
      return;
    }
    const SimSummary summary = runner.Run({});
    gameSeconds += summary.gameSeconds;
    wallSeconds += summary.wallSeconds;
    levels += summary.levelsPlayed;
    wins += summary.wins;
    stop = StopReasonName(summary.stopReason);
  }
  // A run that did not play its five levels says why, so its speed is not mistaken for the campaign's.
  state.SetLabel("stop: " + stop);
  state.counters["game_seconds"] = gameSeconds;
  state.counters["levels"] = levels;
  state.counters["wins"] = wins;
  state.counters["speedup"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_CampaignLevels1To5)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Frames of the first level's fight, from 20 to 80 seconds after the HUD first shows.
void BM_CampaignFightFrames(benchmark::State& state) {
  engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.seed = 1;
  HeadlessRunner runner(options);
  std::string error;
  if (!runner.Start(error)) {
    state.SkipWithError(("the game cannot start: " + error).c_str());
    return;
  }
  if (!runner.RunUntil([&] { return runner.bot().screen().viewName == "Hud"; }, 120.0)) {
    state.SkipWithError("the first level's fight never showed its HUD");
    return;
  }
  runner.RunUntil([] { return false; }, 20.0);
  constexpr int kFrames = 60 * HeadlessRunner::kFramesPerSecond;
  size_t allocations = 0;
  for (auto _ : state) {
    bench::ResetAllocations();
    for (int i = 0; i < kFrames; ++i) runner.Step();
    allocations += bench::Allocations();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(kFrames * state.iterations());
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(kFrames * state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::kIs1000);
  state.SetLabel("screen: " + runner.bot().screen().viewName);
}
BENCHMARK(BM_CampaignFightFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
