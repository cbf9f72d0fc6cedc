// A gold run at its busiest, in the real gold play scene: every banana-cat of the flock in flight
// (each one that ends is released again at once, as the run's release does), the four generated
// phases' enemies on the field and all four supports firing beside the main gun, aimed as the
// headless bot aims it, on a train too tough to fall. Every run of the benchmark starts from the
// same fresh process state and drives from the start to the gate as a player's run does. Reports
// the cost of a frame and heap allocations per frame once everything is warm (the goal is zero),
// everything the frames do counted, the claims' record saves and analytics events among it, with
// the releases and claims per frame beside them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "ShippedContent.h"
#include "app/headless/Aimer.h"
#include "app/headless/Bot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "engine/scheduler/Scheduler.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/modes/gold/BananaGold.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GoldPrefabs.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/shell/UIManager.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kToughHp = 2'000'000'000;

// What a fresh process holds before its first run: the run state, the record, the bus and the
// content singletons. Google Benchmark runs a benchmark function several times in one process,
// and each run must start as the first did.
void ResetProcessState() {
  DynamicValue::ResetAll();
  AudioAsset::Reset();
  SoundsManager::Reset();
  EventDispatcher::Reset();
  UnitData::Reset();
  GameData::userData = UserData();
}

class GoldStress {
 public:
  GoldStress() : profile_(std::filesystem::temp_directory_path() / "railwarden_bench_gold") {
    ResetProcessState();
    cats_.reserve(64);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(profile_);
    std::filesystem::create_directories(profile_);
    engine::Application::SetPersistentDataPath(profile_);
    engine::PlayerPrefs::Open(profile_ / "prefs.sqlite");
    bench::LoadShippedContent(engine);
    // A profile that has reached the gold mode has played three levels: its analytics log is open
    // and its kept events made long before a gold run.
    AnalyticsEvents::LevelWin(3, 90.f);
    std::string error;
    GameBoot::RegisterScenes(RW_CONTENT_DIR, error);
    GameData::userData.curentLevelNum = 4;
    GameData::userData.listSupportUnlocked = {SupportType::Main, SupportType::Type_1, SupportType::Type_2,
                                              SupportType::Type_3};
    SettingsKeys::isShowTutorialStartGame.Set();
    DynamicValue::selectMode = TypeGameMode::gold;
    engine.scenes().LoadScene(GameBoot::kGoldScene);
    engine.Tick(kFrameSeconds);
    engine.Tick(kFrameSeconds);
    run_ = engine.FindObjectOfType<Mode2Controler>();
    gm_ = GameManager::Instance();
    gm_->trainBase->maxHp = gm_->trainBase->currHp = kToughHp;
    // The starting ability, then the drive to the gate; the run releases its flock on the way
    // and the guns are free once the train stands at the gold stage.
    UIManager::Instance()->CurrentView<SelectAbilityMenu>()->ActionStage();
    while (!DynamicValue::canShoot) Frame();
    TakeOverFlock();
    // The generated phases' enemies join the flock at once.
    gm_->level->InitLevelGold(run_->InitStageBoss());
  }
  ~GoldStress() {
    aimer_.Release();
    engine::LayerMask::ResetToBuiltIn();
    engine::PlayerPrefs::Close();
    engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(profile_);
    DynamicValue::selectMode = TypeGameMode::normal;
  }

  void Frame() {
    Aim();
    if (tookOver_) Refill();
    engine.Tick(kFrameSeconds);
    Toughen();
  }
  int flying() const { return flying_; }
  int enemies() const { return enemies_; }
  void ResetCounts() { releases_ = claims_ = 0; }
  int releases() const { return releases_; }
  int claims() const { return claims_; }

 private:
  // The thumb follows its target as often as the bot's does.
  void Aim() {
    secondsToAim_ -= kFrameSeconds;
    if (secondsToAim_ > 0.f) return;
    aimer_.Update(Bot::kAimIntervalSeconds - secondsToAim_);
    secondsToAim_ = Bot::kAimIntervalSeconds;
  }
  // The run ends its gold stage when its flock has ended. The benchmark keeps the stage going:
  // it stops the run's release and hands every banana-cat already out the benchmark's callbacks.
  void TakeOverFlock() {
    engine::StopAllCoroutines(run_);
    cats_.clear();
    engine.FindObjectsOfType(cats_);
    for (BananaGold* cat : cats_) {
      cat->actionDie = [] {};
      cat->actionClaimGold = [this](bool isGold) { OnClaim(isGold); };
    }
    tookOver_ = true;
  }
  // Keeps the whole flock in play, as many banana-cats as the run releases: each one that has
  // ended (caught or escaped) is released again at once. The flock is the same few objects from
  // the pool, so it is followed in a list rather than found by a walk of the scene each frame.
  void Refill() {
    flying_ = 0;
    int inPlay = 0;
    for (BananaGold* cat : cats_) {
      if (!cat->gameObject()->activeInHierarchy()) continue;
      flying_ += cat->IsHittable() ? 1 : 0;
      inPlay += cat->stage() != BananaGold::Stage::Done ? 1 : 0;
    }
    engine::SpawnPool& pool = engine::Pools::Get("Enemys");
    for (int i = inPlay; i < run_->amountBanana; ++i) {
      engine::GameObject* go =
          pool.Spawn(GoldPrefabNames::kBananaGold, run_->posBananaInit->position(), engine::Quaternions::identity);
      if (BananaGold* cat = go ? go->GetComponent<BananaGold>() : nullptr) {
        ++releases_;
        if (std::find(cats_.begin(), cats_.end(), cat) == cats_.end()) cats_.push_back(cat);
        cat->InitBananaGold(
            run_->GetRandoBananaPath(), run_->GetBananaToCarPath(), [] {}, [this](bool isGold) { OnClaim(isGold); });
      }
    }
  }
  // The run's own claim: its coin flights.
  void OnClaim(bool isGold) {
    run_->OnClaim(isGold);
    ++claims_;
  }
  // The phases' enemies stay on the field for the whole measure.
  void Toughen() {
    enemies_ = 0;
    for (EnemyBase* e : engine.System<ActiveEnemies>().enemies()) {
      if (e->maxHp != kToughHp && e->IsAlive()) e->maxHp = e->currHp = kToughHp;
      enemies_ += e->IsAlive() ? 1 : 0;
    }
  }

  std::filesystem::path profile_;
  engine::Engine engine;
  Aimer aimer_{engine};
  float secondsToAim_ = 0.f;
  Mode2Controler* run_ = nullptr;
  GameManager* gm_ = nullptr;
  bool tookOver_ = false;
  std::vector<BananaGold*> cats_;
  int flying_ = 0;
  int enemies_ = 0;
  int releases_ = 0;
  int claims_ = 0;
};

void BM_GoldStageFrame(benchmark::State& state) {
  GoldStress stress;
  // The argument is the seconds of play before the measure: a short warm-up shows what a frame
  // allocates once the phase's enemies are on the field, a long one what is left after play has
  // met its rarer peaks.
  for (int i = 0; i < 60 * state.range(0); ++i) stress.Frame();
  stress.ResetCounts();
  bench::ResetAllocations();
  bench::TraceAllocations(true);
  for (auto _ : state) stress.Frame();
  bench::TraceAllocations(false);
  const size_t allocations = bench::Allocations();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["releases_per_frame"] = benchmark::Counter(stress.releases() / frames);
  state.counters["claims_per_frame"] = benchmark::Counter(stress.claims() / frames);
  state.counters["banana_cats_flying"] = stress.flying();
  state.counters["enemies"] = stress.enemies();
}
// One minute of the stage, measured once per warm-up: every run plays the same frames.
BENCHMARK(BM_GoldStageFrame)->Arg(15)->Arg(120)->ArgName("warm_s")->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
