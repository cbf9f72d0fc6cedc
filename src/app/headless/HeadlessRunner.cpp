/*
 * Runs the game headless: boots an engine on a given or temporary profile, then advances it in
 * fixed frames while a bot plays and a recorder turns finished levels into reports. Start must
 * succeed before Step, which uses the engine, bot and recorder directly. Step queues finished
 * levels in booked_; Run drains that queue, hands the reports to its caller and tests its stop
 * conditions before each further step. Limits and stalls are judged in game seconds, while the
 * wall clock only fills in the summary.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/headless/Bot.h"
#include "app/headless/LevelRecorder.h"
#include "app/headless/PurchaseWatcher.h"
#include "app/headless/TempProfile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/AppSettings.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"
#include "game/scenes/GameBoot.h"
#include "sdk/AdsNetwork.h"
#include "sdk/HttpClient.h"

HeadlessRunner::Boot HeadlessRunner::DefaultBoot() {
  return [](engine::Engine& engine, const std::filesystem::path& contentDir, const std::filesystem::path& profileDir,
            std::string& error) {
    GameBoot::Options options;
    options.contentDir = contentDir;
    options.profileDir = profileDir;
    return GameBoot::Start(engine, options, error);
  };
}

// An empty `boot` falls back to the game's own start-up through GameBoot.
HeadlessRunner::HeadlessRunner(SimOptions options, Boot boot)
    : options_(std::move(options)), boot_(boot ? std::move(boot) : DefaultBoot()) {}

HeadlessRunner::~HeadlessRunner() {
  // The bot keeps a reference to the engine, so it has to go before the engine does.
  bot_.reset();
  recorder_.reset();
  engine_.reset();
  // The store must let go of its files before a temporary profile is removed.
  if (engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::Close();
  tempProfile_.reset();
}

bool HeadlessRunner::Start(std::string& error) {
  if (engine_) {
    error = "the headless game is already running";
    return false;
  }
  profileDir_ = options_.profileDir;
  // An empty profileDir asks for a throwaway profile. It is held as a member because its folder
  // must outlast the engine and the open save store.
  if (profileDir_.empty()) {
    tempProfile_ = std::make_unique<TempProfile>();
    if (!tempProfile_->Create(error)) return false;
    profileDir_ = tempProfile_->path();
  }

  engine::EngineSettings settings;
  settings.seed = options_.seed;
  engine_ = std::make_unique<engine::Engine>(settings);
  // Nobody listens to a headless run: its audio record keeps only the latest plays, so a long
  // run does not hold a hundred thousand of them.
  engine_->System<engine::AudioSystem>().SetBackend(std::make_unique<engine::RecordingAudioBackend>(kAudioRecordsKept));
  // Set before anything loads, so the first requests already fill at this rate.
  engine_->System<sdk::AdsNetwork>().settings().fillRate = options_.fillRate;

  // Logs, analytics and attribution files live beside the saves.
  engine::Application::SetPersistentDataPath(profileDir_);
  AppSettings::Current().timeServiceUrl = options_.timeService;
  if (!boot_(*engine_, options_.contentDir, profileDir_, error)) return false;
  bot_ = std::make_unique<Bot>(*engine_);
  bot_->agreeToConsent = options_.consent;
  bot_->playGold = options_.gold;
  // The callback captures this runner to stamp each line with the game time, so it must not
  // outlive the runner.
  if (options_.verbose)
    bot_->trace = [this](const std::string& what) {
      std::fprintf(stderr, "[%9.2f] %s\n", gameSeconds(), what.c_str());
    };
  recorder_ = std::make_unique<LevelRecorder>(*engine_);
  // The recorder gets a pointer to the bot's own purchase list, not a copy, so the bot must stay
  // in place while the recorder is being updated.
  recorder_->purchaseLog = &bot_->purchases();
  return true;
}

void HeadlessRunner::Step() {
  // Network replies land on the frame after their request, however fast the network is, so a
  // run with a time service is the same run every time the service answers the same.
  engine_->System<sdk::HttpClient>().WaitForReplies();
  // The bot acts before the tick, so its presses and stick position are there for this same frame.
  // The advertisement hold sits between the two: after any close action the bot has just pressed,
  // and before the game advances.
  bot_->Update(kFrameSeconds);
  sdk::HoldGameUnderAd(*engine_);
  engine_->Tick(kFrameSeconds);
  ++frames_;
  // These counts are running totals since the bot was made, not figures for the current level.
  const BotStats& stats = bot_->stats();
  if (std::optional<LevelReport> report = recorder_->Update(gameSeconds(), stats.adsClosed, stats.revivalsTaken))
    booked_.push_back(std::move(*report));
  if (options_.verbose && frames_ % kStatusFrames == 0) TraceStatus();
}

// Does nothing while there is no engine.
void HeadlessRunner::SetApplicationForeground(bool foreground) {
  if (engine_) engine_->System<sdk::AdsNetwork>().SetApplicationForeground(foreground);
}

void HeadlessRunner::TraceStatus() {
  const TrainBase* train = engine_->FindObjectOfType<TrainBase>();
  std::vector<EnemyBase*> enemies;
  engine_->FindObjectsOfType(enemies);
  int alive = 0;
  // Enemies still in the scene but no longer alive are left out of the count.
  for (const EnemyBase* e : enemies) alive += e->IsAlive() ? 1 : 0;
  std::vector<BulletBase*> bullets;
  engine_->FindObjectsOfType(bullets);
  const engine::Joystick* stick = engine_->System<engine::InputSystem>().GetJoystick("Shooting");
  // The train and the joystick can both be absent, so each is tested: a missing train prints 0/0
  // and a missing stick prints zero axes.
  std::fprintf(stderr,
               "[%9.2f] status: train %d/%d, enemies %d alive, bullets %d, canShoot %d, stick %s (%.2f, %.2f), time "
               "scale %.2f\n",
               gameSeconds(), train ? train->currHp : 0, train ? train->maxHp : 0, alive,
               static_cast<int>(bullets.size()), DynamicValue::canShoot ? 1 : 0,
               !stick             ? "missing"
               : stick->touched() ? "held"
                                  : "free",
               stick ? stick->horizontal() : 0.f, stick ? stick->vertical() : 0.f, engine_->timeScale());
}

// The condition is tested before the limit, so one that already holds returns true without a step,
// even with a limit of 0. Levels finished here stay in booked_ until the next Run.
bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double maxGameSeconds) {
  const double end = gameSeconds() + maxGameSeconds;
  while (!done()) {
    if (gameSeconds() >= end) return false;
    Step();
  }
  return true;
}

SimSummary HeadlessRunner::Run(const std::function<void(const LevelReport&)>& onLevel,
                               const volatile std::sig_atomic_t* interrupt) {
  using Clock = std::chrono::steady_clock;
  // Both starting points are taken on entry, so the times in the summary cover this call alone,
  // not frames stepped earlier.
  const Clock::time_point wallStart = Clock::now();
  const double gameStart = gameSeconds();
  SimSummary summary;

  auto book = [&](const LevelReport& report) {
    ++summary.levelsPlayed;
    if (report.won) ++summary.wins;
    if (onLevel) onLevel(report);
  };
  auto finish = [&](SimStopReason reason, std::string message) {
    summary.stopReason = reason;
    summary.message = std::move(message);
    summary.gameSeconds = gameSeconds() - gameStart;
    summary.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // The path for a runner that was not started also ends here, hence the engine test before the
    // record is read.
    if (engine_) summary.record = PurchaseWatcher::Describe();
    return summary;
  };

  if (!engine_) return finish(SimStopReason::Error, "the headless game was not started");
  bool campaignWon = false;
  for (;;) {
    // Levels finished while a caller stepped frames itself are booked here too.
    for (const LevelReport& report : booked_) {
      // The last level's win leaves nothing further to play.
      campaignWon |= report.won && !report.gold && report.level >= StaticValue::level_end;
      book(report);
    }
    // Without this, each later turn of the loop would book the same levels again.
    booked_.clear();
    // Tested before the campaign's end, so a final win that also meets the target reports
    // LevelsPlayed. The whole queue is booked first, so with a target of 3 and 5 levels waiting,
    // levelsPlayed is 5. Zero or less means no target.
    if (options_.levels > 0 && summary.levelsPlayed >= options_.levels) return finish(SimStopReason::LevelsPlayed, {});
    if (campaignWon) return finish(SimStopReason::CampaignOver, {});
    // The flag may be null. It is polled between frames, so a frame already under way completes
    // before the run stops.
    if (interrupt && *interrupt) {
      summary.unfinishedLevel = recorder_->currentLevel();
      return finish(SimStopReason::Interrupted, "interrupted");
    }
    // Counted from this call's start; zero or less turns the limit off.
    if (options_.maxGameSeconds > 0.0 && gameSeconds() - gameStart >= options_.maxGameSeconds) {
      // A level whose end screen is up has finished, even if the player had not left it yet.
      if (std::optional<LevelReport> report = recorder_->Flush())
        book(*report);
      else
        summary.unfinishedLevel = recorder_->currentLevel();
      return finish(SimStopReason::MaxGameSeconds, "stopped by the game-time limit");
    }
    // Progress is stamped on the runner's whole clock, so gameStart is not subtracted here as it
    // is for the limit above.
    if (gameSeconds() - recorder_->lastProgressSeconds() >= kStallSeconds) {
      summary.unfinishedLevel = recorder_->currentLevel();
      const std::string screen = bot_->screen().viewName.empty() ? "no screen" : bot_->screen().viewName;
      const std::string pressed = bot_->lastPressed().empty() ? "nothing" : bot_->lastPressed();
      return finish(SimStopReason::Stalled, "no level finished in " + std::to_string(static_cast<int>(kStallSeconds)) +
                                                " game seconds; the bot is on " + screen + ", last pressed " + pressed);
    }

    Step();
  }
}
