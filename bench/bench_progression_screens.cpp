// The between-levels screens on the real play scene's home screen: the cost of one showing of the
// upgrade menu (both pages built and filled: prices, labels, the node bars' first step) and of the
// shop, and a frame with each screen sitting idle once its bars are full (the goal is no heap
// allocation per idle frame).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "ShippedContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/AudioAsset.h"
#include "game/core/AppSettings.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/scenes/GameBoot.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/UIManager.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;

class HomeScreen {
 public:
  HomeScreen() : prefs_(std::filesystem::temp_directory_path() / "railwarden_bench_progression.sqlite") {
    std::filesystem::remove(prefs_);
    engine::PlayerPrefs::Open(prefs_);
    AppSettings::Current().timeServiceUrl.clear();
    bench::LoadShippedContent(engine);
    std::string error;
    GameBoot::RegisterScenes(RW_CONTENT_DIR, error);
    GameData::userData = UserData();
    GameData::userData.curentLevelNum = 8;
    GameData::userData.coin = 5000;
    GameData::userData.petCoin = 50;
    SettingsKeys::isShowTutorialStartGame.Set();
    SettingsKeys::TutorialUpgradeKey.Set(1);
    engine.scenes().LoadScene(GameBoot::kNormalScene);
    Tick(2);
  }
  ~HomeScreen() {
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs_);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrameSeconds);
  }
  template <class T>
  void Show() {
    UIManager::Instance()->Show<T>(true, false);
  }
  void Back() { UIManager::Instance()->GoBack(); }

  engine::Engine engine;

 private:
  std::filesystem::path prefs_;
};

template <class Screen>
void OpenAndClose(benchmark::State& state) {
  HomeScreen home;
  home.Show<Screen>();  // warm: first showing, first fills
  home.Tick(60);
  home.Back();
  home.Tick(1);
  bench::ResetAllocations();
  for (auto _ : state) {
    home.Show<Screen>();
    home.Tick(1);
    state.PauseTiming();
    home.Back();
    home.Tick(1);
    state.ResumeTiming();
  }
  state.counters["allocs_per_showing"] =
      benchmark::Counter(static_cast<double>(bench::Allocations()) / static_cast<double>(state.iterations()));
}

template <class Screen>
void IdleFrame(benchmark::State& state) {
  HomeScreen home;
  home.Show<Screen>();
  home.Tick(120);  // the slide-in and every node bar done
  bench::ResetAllocations();
  for (auto _ : state) home.Tick(1);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations()) / static_cast<double>(state.iterations()));
}

void BM_UpgradeMenuShowing(benchmark::State& state) { OpenAndClose<UpgradeMenu>(state); }
void BM_ShopShowing(benchmark::State& state) { OpenAndClose<ShopMenu>(state); }
void BM_UpgradeMenuIdleFrame(benchmark::State& state) { IdleFrame<UpgradeMenu>(state); }
void BM_ShopIdleFrame(benchmark::State& state) { IdleFrame<ShopMenu>(state); }

}  // namespace

BENCHMARK(BM_UpgradeMenuShowing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopShowing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpgradeMenuIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopIdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
