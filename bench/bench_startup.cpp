// Start-up to the first playable frame, headless: the boot (content check, store, scenes
// registered), the start-up scene, the consent answer, the five-second bar and the play scene
// coming up, on a first start (consent popup, first app-open ad) and on a later one. The bar's
// fixed length and the ad's countdown are game time; the counters split the wall time into the
// boot, the frames that built a scene and every other frame, so the cost of building the scenes
// can be read apart from the fixed durations.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/headless/Bot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A profile that has answered the consent popup and played the start tutorial.
void PrepareLaterStart(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  engine::PlayerPrefs::Open(dir / "prefs.sqlite");
  SettingsKeys::showGDPR.Set(1);
  SettingsKeys::Mediation_Consent.Set(1);
  SettingsKeys::isShowTutorialStartGame.Set();
  engine::PlayerPrefs::Close();
}

void StartUp(benchmark::State& state, bool firstStart) {
  engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
  double bootMs = 0.0, sceneBuildMs = 0.0, otherFramesMs = 0.0, gameSeconds = 0.0, frames = 0.0;
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("railwarden-bench-startup-" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
    if (firstStart)
      std::filesystem::create_directories(profile);
    else
      PrepareLaterStart(profile);
    state.ResumeTiming();

    SimOptions options;
    options.contentDir = RW_CONTENT_DIR;
    options.profileDir = profile;
    HeadlessRunner runner(options);
    std::string error;
    const Clock::time_point bootStart = Clock::now();
    if (!runner.Start(error)) {
      state.SkipWithError(("the game cannot start: " + error).c_str());
      return;
    }
    bootMs += Ms(bootStart, Clock::now());
    // Playable: the play scene's home screen (or the first-launch tutorial's HUD) is up.
    auto playable = [&] {
      const std::string& view = runner.bot().screen().viewName;
      return runner.engine().scenes().activeBuildIndex() == GameBoot::kNormalScene &&
             (view == "MainMenu" || view == "Hud");
    };
    const double startGameSeconds = runner.gameSeconds();
    while (!playable() && runner.gameSeconds() - startGameSeconds < 60.0) {
      const int scene = runner.engine().scenes().activeBuildIndex();
      const Clock::time_point t0 = Clock::now();
      runner.Step();
      const double ms = Ms(t0, Clock::now());
      (runner.engine().scenes().activeBuildIndex() != scene ? sceneBuildMs : otherFramesMs) += ms;
      frames += 1.0;
    }
    if (!playable()) {
      state.SkipWithError("the play scene did not come up within 60 game seconds");
      return;
    }
    gameSeconds += runner.gameSeconds() - startGameSeconds;
  }
  std::error_code ignored;
  std::filesystem::remove_all(profile, ignored);
  const auto avg = benchmark::Counter::kAvgIterations;
  state.counters["boot_ms"] = benchmark::Counter(bootMs, avg);
  state.counters["scene_build_ms"] = benchmark::Counter(sceneBuildMs, avg);
  state.counters["other_frames_ms"] = benchmark::Counter(otherFramesMs, avg);
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, avg);
  state.counters["frames"] = benchmark::Counter(frames, avg);
}

void BM_FirstStartToPlayableFrame(benchmark::State& state) { StartUp(state, true); }
void BM_LaterStartToPlayableFrame(benchmark::State& state) { StartUp(state, false); }

}  // namespace

BENCHMARK(BM_FirstStartToPlayableFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaterStartToPlayableFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
