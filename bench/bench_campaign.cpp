// Campaign throughput: the headless game with its bot from a fresh profile through levels 1 to 5
// on one thread, reported as game seconds per wall second (the goal is at least 3,000); the heap
// allocations of its frames in steady state: a minute of the second level's fight, game and bot
// together, after the first level and 20 s of the second as warm-up (the goal is zero); and
// apart, what the moments between fights cost each time: a phase's end until the next fight is
// under way, and a level's end until the next level's fight.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "app/headless/Bot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "sdk/AdsNetwork.h"

namespace {

// Tells a level's fight from the moments between fights. A frame is fighting once the play
// scene's HUD has been the current screen for a second and the level has not ended; the HUD's
// return after an ability choice and the first second of a level belong to the break before.
// A full-screen advertisement (the bot watches them for abilities) holds the game's clock, so
// the frames it is up are no fight either: they are told apart as an advertisement break.
class FightWatch {
 public:
  static constexpr int kSettleFrames = HeadlessRunner::kFramesPerSecond;

  explicit FightWatch(HeadlessRunner& runner) : runner_(runner) {}

  // Call after every step.
  void Update() {
    GameManager* scene = GameManager::Instance();
    if (scene != scene_.Get()) {
      scene_ = scene;
      ui_ = scene ? runner_.engine().FindObjectOfType<UIManager>() : nullptr;
      hudFrames_ = 0;
      ++scenes_;
    }
    const UIManager* ui = ui_.Get();
    const bool hud = ui && dynamic_cast<const Hud*>(ui->m_CurrentView.Get()) != nullptr;
    const sdk::AdsNetwork* ads = runner_.engine().FindSystem<sdk::AdsNetwork>();
    adUp_ = ads && ads->screen().visible;
    hudFrames_ = hud && !DynamicValue::endLevel ? hudFrames_ + 1 : 0;
  }

  bool fighting() const { return hudFrames_ > kSettleFrames && !adUp_; }
  bool adUp() const { return adUp_; }
  // Counts play scenes seen: a new one means the level was left.
  int scenes() const { return scenes_; }
  int level() const { return GameData::userData.curentLevelNum; }

 private:
  HeadlessRunner& runner_;
  engine::Ref<GameManager> scene_;
  engine::Ref<UIManager> ui_;
  int hudFrames_ = 0;
  int scenes_ = 0;
  bool adUp_ = false;
};

bool StartRunner(HeadlessRunner& runner, benchmark::State& state) {
  std::string error;
  if (runner.Start(error)) return true;
  state.SkipWithError(("the game cannot start: " + error).c_str());
  return false;
}

// Steps until `watch` has seen `fightFrames` frames of fighting in the play scene of `level`.
bool WarmUpInto(HeadlessRunner& runner, FightWatch& watch, int level, int fightFrames) {
  const double end = runner.gameSeconds() + 900.0;
  int seen = 0;
  while (seen < fightFrames) {
    if (runner.gameSeconds() >= end) return false;
    runner.Step();
    watch.Update();
    if (watch.fighting() && watch.level() == level) ++seen;
  }
  return true;
}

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
    if (!StartRunner(runner, state)) return;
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

// A minute of the second level's fight, counted in fighting frames: the phase breaks inside it
// (an ability choice, the HUD built again) and the advertisements watched in it are stepped but
// reported apart, per break. Pools and caches that fill on first use have had the first level
// and 20 s of this one to do so.
void BM_CampaignFightFrames(benchmark::State& state) {
  engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.seed = 1;
  HeadlessRunner runner(options);
  if (!StartRunner(runner, state)) return;
  FightWatch watch(runner);
  constexpr int kLevel = 2;
  if (!WarmUpInto(runner, watch, kLevel, 20 * HeadlessRunner::kFramesPerSecond)) {
    state.SkipWithError("the second level's fight never got under way");
    return;
  }
  constexpr int kFightFrames = 60 * HeadlessRunner::kFramesPerSecond;
  const int scene = watch.scenes();
  size_t fightAllocations = 0;
  size_t breakAllocations = 0;
  size_t adAllocations = 0;
  int fightFrames = 0;
  int frames = 0;
  int breaks = 0;
  int adBreaks = 0;
  for (auto _ : state) {
    bool wasFighting = true;
    bool breakHadAd = false;  // the break under way began with an advertisement
    size_t thisBreak = 0;
    auto endBreak = [&] {
      (breakHadAd ? adAllocations : breakAllocations) += thisBreak;
      ++(breakHadAd ? adBreaks : breaks);
      thisBreak = 0;
      breakHadAd = false;
    };
    while (fightFrames < kFightFrames) {
      bench::ResetAllocations();
      bench::TraceNote("frame");
      bench::TraceAllocations(true);
      runner.Step();
      bench::TraceAllocations(false);
      const size_t allocations = bench::Allocations();
      watch.Update();
      ++frames;
      if (watch.scenes() != scene) {
        state.SkipWithError("the second level ended before a minute of its fight was played");
        return;
      }
      // A frame that ends a fight already belongs to the break, as does the one that resumes it.
      const bool fighting = watch.fighting();
      if (fighting && wasFighting) {
        fightAllocations += allocations;
        ++fightFrames;
      } else {
        // An advertisement watched for an ability in the fight opens its break; one watched on
        // the ability choice belongs to that phase break.
        if (wasFighting) breakHadAd = watch.adUp();
        bench::TraceNote(breakHadAd ? "frame not counted: an advertisement" : "frame not counted: a phase break");
        thisBreak += allocations;
        if (fighting) endBreak();
      }
      wasFighting = fighting;
    }
    if (!wasFighting) endBreak();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(fightAllocations) / fightFrames;
  state.counters["phase_breaks"] = breaks;
  state.counters["allocs_per_break"] = breaks > 0 ? static_cast<double>(breakAllocations) / breaks : 0.0;
  state.counters["ad_breaks"] = adBreaks;
  state.counters["allocs_per_ad"] = adBreaks > 0 ? static_cast<double>(adAllocations) / adBreaks : 0.0;
  state.counters["frame_us"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::kIs1000);
  state.SetLabel("level " + std::to_string(watch.level()) + ", screen: " + runner.bot().screen().viewName);
}
BENCHMARK(BM_CampaignFightFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// What leaving a level costs, once per level: from its end (the last enemy down or the train
// lost) through the end screens, the next scene's load, its home screen and start-up to its
// first second of fight. Levels 1 to 4, so three transitions; the first level's own start-up
// (the first play scene built) is left out.
void BM_CampaignLevelTransitions(benchmark::State& state) {
  engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.seed = 1;
  HeadlessRunner runner(options);
  if (!StartRunner(runner, state)) return;
  FightWatch watch(runner);
  if (!WarmUpInto(runner, watch, 1, 1)) {
    state.SkipWithError("the first level's fight never got under way");
    return;
  }
  constexpr int kLastLevel = 4;
  size_t transitionAllocations = 0;
  int transitions = 0;
  for (auto _ : state) {
    while (watch.level() < kLastLevel || !watch.fighting()) {
      if (runner.gameSeconds() > 4 * 900.0) {
        state.SkipWithError("the campaign did not reach the fourth level's fight");
        return;
      }
      const bool ended = DynamicValue::endLevel;
      runner.Step();
      watch.Update();
      if (!ended && !DynamicValue::endLevel) continue;
      // From the frame the level ends until the next level's fight is under way.
      bench::ResetAllocations();
      const int scene = watch.scenes();
      while (watch.scenes() == scene || !watch.fighting()) {
        runner.Step();
        watch.Update();
      }
      transitionAllocations += bench::Allocations();
      ++transitions;
    }
  }
  state.counters["transitions"] = transitions;
  state.counters["allocs_per_transition"] =
      transitions > 0 ? static_cast<double>(transitionAllocations) / transitions : 0.0;
}
BENCHMARK(BM_CampaignLevelTransitions)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
