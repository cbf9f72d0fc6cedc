// Campaign throughput: the headless game with its bot from a fresh profile through levels 1 to 5
// on one thread, reported as game seconds per wall second (the goal is at least 1,000).

#include <benchmark/benchmark.h>

#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"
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

BENCHMARK_MAIN();
