// A gold run at its busiest, in the real gold play scene: every banana-cat of the flock in flight
// (each one that ends is released again at once, as the run's release does), the four generated
// phases' enemies on the field and all four supports firing beside the main gun, on a train too
// tough to fall. Reports the cost of a frame and heap allocations per frame once everything is
// warm (the goal is zero), with the releases and claims per frame beside them. A claim saves the
// player record, which allocates by design: what a claim allocates, from its payment to the
// cat's end, is counted apart (per claim) and left out of the per-frame figure.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "ShippedContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/AudioAsset.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/modes/gold/BananaGold.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GoldPrefabs.h"
#include "game/ui/shell/UIManager.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kToughHp = 2'000'000'000;

class GoldStress {
 public:
  GoldStress() : prefs_(std::filesystem::temp_directory_path() / "railwarden_bench_gold.sqlite") {
    std::filesystem::remove(prefs_);
    engine::PlayerPrefs::Open(prefs_);
    bench::LoadShippedContent(engine);
    std::string error;
    GameBoot::RegisterScenes(RW_CONTENT_DIR, error);
    GameData::userData = UserData();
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
    // The starting ability, then on to the gate: the flock flies and the guns are free.
    UIManager::Instance()->CurrentView<SelectAbilityMenu>()->ActionStage();
    while (DynamicValue::canShoot == false) engine.Tick(kFrameSeconds);
    // The generated phases' enemies join the flock at once.
    gm_->level->InitLevelGold(run_->InitStageBoss());
    if (engine::Joystick* stick = engine.System<engine::InputSystem>().GetJoystick("Shooting")) {
      stick->SetAxes(-0.9f, 0.4f);
      stick->SetTouched(true);
    }
  }
  ~GoldStress() {
    engine::LayerMask::ResetToBuiltIn();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs_);
    DynamicValue::selectMode = TypeGameMode::normal;
  }

  void Frame() {
    Refill();
    engine.Tick(kFrameSeconds);
    Toughen();
  }
  int flying() const { return flying_; }
  int enemies() const { return enemies_; }
  void ResetCounts() {
    releases_ = claims_ = 0;
    claimAllocations_ = 0;
  }
  int releases() const { return releases_; }
  int claims() const { return claims_; }
  // Allocations made inside claims since ResetCounts: the record's save and what hears the coins.
  size_t claimAllocations() const { return claimAllocations_; }

 private:
  // Keeps the whole flock in the air, releasing a banana-cat for every one that has ended.
  void Refill() {
    flying_ = 0;
    cats_.clear();
    engine.FindObjectsOfType(cats_);
    for (BananaGold* cat : cats_) flying_ += cat->IsHittable() ? 1 : 0;
    engine::SpawnPool& pool = engine::Pools::Get("Enemys");
    for (int i = flying_; i < run_->amountBanana; ++i) {
      engine::GameObject* go =
          pool.Spawn(GoldPrefabNames::kBananaGold, run_->posBananaInit->position(), engine::Quaternions::identity);
      if (BananaGold* cat = go ? go->GetComponent<BananaGold>() : nullptr) {
        ++releases_;
        // A claim calls back before it pays and ends the cat after: between the two lies its cost.
        cat->InitBananaGold(run_->GetRandoBananaPath(), run_->GetBananaToCarPath(), [this] { EndClaim(); },
                            [this](bool) { BeginClaim(); });
      }
    }
  }
  void BeginClaim() {
    ++claims_;
    claimStart_ = bench::Allocations();
    inClaim_ = true;
  }
  void EndClaim() {
    if (!inClaim_) return;  // an escape: nothing was paid
    claimAllocations_ += bench::Allocations() - claimStart_;
    inClaim_ = false;
  }
  // The phases' enemies stay on the field for the whole measure.
  void Toughen() {
    enemyScan_.clear();
    engine.FindObjectsOfType(enemyScan_);
    enemies_ = 0;
    for (EnemyBase* e : enemyScan_) {
      if (e->maxHp != kToughHp && e->IsAlive()) e->maxHp = e->currHp = kToughHp;
      enemies_ += e->IsAlive() ? 1 : 0;
    }
  }

  std::filesystem::path prefs_;
  engine::Engine engine;
  Mode2Controler* run_ = nullptr;
  GameManager* gm_ = nullptr;
  std::vector<BananaGold*> cats_;
  std::vector<EnemyBase*> enemyScan_;
  int flying_ = 0;
  int enemies_ = 0;
  int releases_ = 0;
  int claims_ = 0;
  bool inClaim_ = false;
  size_t claimStart_ = 0;
  size_t claimAllocations_ = 0;
};

void BM_GoldStageFrame(benchmark::State& state) {
  GoldStress stress;
  // Two minutes: the pools reach their usual peaks. Rarer peaks still grow a pool now and then
  // (about 0.03 allocations a frame after half a minute, 0.004 after two, none after ten).
  for (int i = 0; i < 60 * 120; ++i) stress.Frame();
  stress.ResetCounts();
  bench::ResetAllocations();
  bench::TraceAllocations(true);
  for (auto _ : state) stress.Frame();
  bench::TraceAllocations(false);
  const size_t allocations = bench::Allocations();
  const size_t claimAllocations = stress.claimAllocations();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations - claimAllocations) / frames);
  state.counters["allocs_per_claim"] =
      benchmark::Counter(stress.claims() ? static_cast<double>(claimAllocations) / stress.claims() : 0.);
  state.counters["releases_per_frame"] = benchmark::Counter(stress.releases() / frames);
  state.counters["claims_per_frame"] = benchmark::Counter(stress.claims() / frames);
  state.counters["banana_cats_flying"] = stress.flying();
  state.counters["enemies"] = stress.enemies();
}
BENCHMARK(BM_GoldStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
