#include "app/headless/SimCommand.h"

#include <csignal>
#include <exception>
#include <ostream>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"
#include "app/headless/SimSeeds.h"
#include "engine/core/Log.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) { g_interrupted = 1; }

// Ctrl-C or a kill ends the run between two frames, so the summary is still written and a
// temporary profile is still removed.
class InterruptGuard {
 public:
  InterruptGuard() {
    g_interrupted = 0;
    previousInt_ = std::signal(SIGINT, OnInterrupt);
    previousTerm_ = std::signal(SIGTERM, OnInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }

 private:
  void (*previousInt_)(int) = SIG_DFL;
  void (*previousTerm_)(int) = SIG_DFL;
};

}  // namespace

int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err) {
  if (options.seedCount > 0) return RunSimSeeds(options, out, err);
  // Thousands of frames a second: only what is worth a person's attention reaches the log.
  engine::Debug::SetMinimumLevel(engine::LogLevel::Warning);
  try {
    InterruptGuard guard;
    HeadlessRunner runner(options);
    std::string error;
    if (!runner.Start(error)) {
      err << "railwarden sim: the game cannot start: " << error << '\n';
      return 1;
    }
    // The gold button only shows from the unlock level on; a player below it has no way in.
    if (options.gold && GameData::userData.curentLevelNum < DynamicValue::lvUnlockMode2) {
      err << "railwarden sim: --mode gold needs a profile that has reached level " << DynamicValue::lvUnlockMode2
          << " (this one is at level " << GameData::userData.curentLevelNum
          << "); play the campaign there first, e.g. railwarden sim --profile DIR --levels "
          << DynamicValue::lvUnlockMode2 << '\n';
      return 2;
    }
    const SimSummary summary = runner.Run(
        [&](const LevelReport& report) {
          out << (options.json ? LevelJsonLine(report) : LevelTextLine(report)) << '\n';
          out.flush();
        },
        &g_interrupted);
    out << (options.json ? SummaryJsonLine(summary) : SummaryTextLine(summary)) << '\n';
    out.flush();
    switch (summary.stopReason) {
      case SimStopReason::LevelsPlayed:
      case SimStopReason::CampaignOver:
        return 0;
      case SimStopReason::MaxGameSeconds:
        err << "railwarden sim: stopped by --max-game-seconds during level " << summary.unfinishedLevel << '\n';
        return 0;
      case SimStopReason::Interrupted:
        err << "railwarden sim: interrupted during level " << summary.unfinishedLevel << '\n';
        return 130;
      case SimStopReason::Stalled:
      case SimStopReason::Error:
        err << "railwarden sim: " << summary.message << '\n';
        return 1;
    }
    return 1;
  } catch (const std::exception& e) {
    err << "railwarden sim: internal error: " << e.what() << '\n';
    return 1;
  }
}
