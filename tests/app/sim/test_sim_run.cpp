// Headless runs of the real game: start-up, the home screen and play, the profile's lifetime,
// the command's exit codes and the five-level campaign from a fresh profile.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SimProfiles.h"
#include "TestSupport.h"
#include "app/headless/Bot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/combat/train/TrainBase.h"
#include "game/data/GameData.h"
#include "game/data/GunType.h"
#include "game/data/LoadData.h"
#include "game/data/UserData.h"

namespace {

// An empty profile path makes the runner create a temporary profile and delete it again, so only
// tests that name a path clean up after themselves.
SimOptions Options(const std::filesystem::path& profile) {
  SimOptions options;
  options.profileDir = profile;
  options.contentDir = RW_CONTENT_DIR;
  return options;
}

// Each line must be a complete JSON document: parse throws on anything else, which fails the
// calling test. In a report the summary comes last, after the levels.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace

TEST(SimRun, BootsToTheHomeScreenPressesPlayAndReachesTheLevel) {
  const std::filesystem::path profile = ProfileAfterTutorial();
  {
    // The runner lives in its own block so that it is gone before the profile directory is removed
    // below.
    HeadlessRunner runner(Options(profile));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    std::vector<std::string> trace;
    runner.bot().trace = [&](const std::string& what) { trace.push_back(what); };

    // RunUntil returns false when the time runs out before the condition holds, so each assert
    // names the step at which the start-up got stuck.
    ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().screen().viewName == "MainMenu"; }, 30.0));
    ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().lastPressed() == "MainMenu/btnPlay"; }, 10.0));
    // The starting ability is picked from the choice screen, then the level runs under the HUD.
    ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().screen().viewName == "SelectAbilityMenu"; }, 10.0));
    ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().screen().viewName == "Hud"; }, 20.0));
    EXPECT_EQ(runner.bot().stats().abilitiesPicked, 1);
    bool pickedAnOffer = false;
    // rfind with position 0 is a prefix test. The rest of the line names the offer pressed, which
    // this test leaves open.
    for (const std::string& line : trace) pickedAnOffer |= line.rfind("press SelectAbilityMenu/selectAbility/", 0) == 0;
    EXPECT_TRUE(pickedAnOffer);
    EXPECT_TRUE(std::filesystem::exists(profile / "prefs.sqlite"));
  }
  std::filesystem::remove_all(profile);
}

TEST(SimRun, WinsLevelTwoThroughItsStationAndTheEndScreensAndMovesTheRecordOn) {
  const std::filesystem::path profile = ProfileAfterTutorial(2);
  SimOptions options = Options(profile);
  options.json = true;
  options.levels = 1;
  // A ceiling, not a target: a bot that gets stuck ends with another stop reason instead of
  // hanging the test.
  options.maxGameSeconds = 1800.0;
  std::ostringstream out, err;
  ASSERT_EQ(RunSimCommand(options, out, err), 0) << err.str();
  const std::vector<nlohmann::json> lines = JsonLines(out.str());
  // One line for the level and one for the summary.
  ASSERT_EQ(lines.size(), 2u) << out.str();
  const nlohmann::json& level = lines[0];
  EXPECT_EQ(level["level"], 2);
  EXPECT_EQ(level["result"], "win") << level.dump();
  EXPECT_EQ(level["tutorial"], false);
  EXPECT_GT(level["train_hp"].get<int>(), 0);
  // The starting pick, one per phase end and the station gifts.
  EXPECT_GE(level["abilities"].size(), 3u);
  // The damage books: every source named, the gun's share the bulk of a won level.
  const nlohmann::json& dealt = level["damage_dealt"];
  // Only the member's presence is checked, so a source that dealt no damage must still be listed.
  for (const char* source : {"gun", "Type_1", "Type_2", "Type_3", "pet", "skill_1", "skill_2"})
    EXPECT_TRUE(dealt.contains(source)) << source << " missing in " << dealt.dump();
  EXPECT_GT(dealt["gun"].get<int>(), 0);
  EXPECT_TRUE(level["damage_taken"].is_object()) << level.dump();
  EXPECT_EQ(lines[1]["levels_played"], 1);
  EXPECT_EQ(lines[1]["wins"], 1);
  EXPECT_EQ(lines[1]["stop"], "levels_played");

  ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
  // The run took place in this process and userData is static, so it is reset first. Otherwise
  // values left in memory could hide a record that was never saved.
  GameData::userData = UserData();
  LoadData::LoadUserData();
  engine::PlayerPrefs::Close();
  EXPECT_EQ(GameData::userData.curentLevelNum, 3);
  // The profile started with no coins: what the level earned, net of skills bought, is the balance.
  EXPECT_EQ(GameData::userData.coin, level["coins_earned"].get<int>());
  std::filesystem::remove_all(profile);
}

TEST(SimRun, AFreshTemporaryProfileIsRemovedWithTheRunner) {
  std::filesystem::path used;
  {
    HeadlessRunner runner(Options({}));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    // The path is copied out because the runner, which knows it, is destroyed before the last
    // check.
    used = runner.profileDir();
    ASSERT_FALSE(used.empty());
    // The condition never holds, so this simply plays for 3 seconds. The false result is expected
    // and ignored.
    runner.RunUntil([] { return false; }, 3.0);
    EXPECT_TRUE(std::filesystem::exists(used / "prefs.sqlite"));
  }
  EXPECT_FALSE(std::filesystem::exists(used));
}

TEST(SimRun, CommandFailsWithAMessageWhenTheGameCannotStart) {
  const std::filesystem::path empty = testsupport::UniquePath("no_content");
  std::filesystem::create_directories(empty);
  SimOptions options = Options({});
  // The directory exists but holds nothing, so the failure comes from the missing content, not
  // from a bad path.
  options.contentDir = empty;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(options, out, err), 1);
  EXPECT_NE(err.str().find("the game cannot start"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
  std::filesystem::remove_all(empty);
}

TEST(SimRun, SafetyStopIsReportedAsSuchAndNeverAsAWin) {
  SimOptions options = Options({});
  options.json = true;
  // levels stays at its default of 0, so the time limit is the only stop asked for here.
  options.maxGameSeconds = 20.0;
  std::ostringstream out, err;
  // Reaching the limit is a normal end with status 0. Callers must read "stop" in the summary to
  // tell it from a finished run.
  EXPECT_EQ(RunSimCommand(options, out, err), 0);
  std::istringstream lines(out.str());
  std::string line, last;
  int count = 0;
  while (std::getline(lines, line)) {
    last = line;
    ++count;
  }
  ASSERT_EQ(count, 1) << out.str();  // 20 s is too short to finish the first level
  const nlohmann::json summary = nlohmann::json::parse(last);
  EXPECT_EQ(summary["summary"], true);
  EXPECT_EQ(summary["stop"], "max_game_seconds");
  EXPECT_EQ(summary["levels_played"], 0);
  EXPECT_EQ(summary["wins"], 0);
  EXPECT_EQ(summary["unfinished_level"], 1);
  EXPECT_GE(summary["game_seconds"].get<double>(), 20.0);
  // The notice goes to the error stream, which keeps the standard output pure JSON lines.
  EXPECT_NE(err.str().find("--max-game-seconds"), std::string::npos);
}

TEST(SimRun, FiveLevelsFromAFreshProfileAreWonAndUnlockTheSecondGun) {
  const std::filesystem::path profile = testsupport::UniquePath("campaign");
  SimOptions options = Options(profile);
  options.json = true;
  options.levels = 5;
  options.seed = 1;
  options.maxGameSeconds = 5 * 1800.0;
  std::ostringstream out, err;
  ASSERT_EQ(RunSimCommand(options, out, err), 0) << err.str();

  std::vector<nlohmann::json> levels = JsonLines(out.str());
  ASSERT_FALSE(levels.empty());
  // Copied, not referenced, because the next line removes the element from the vector.
  const nlohmann::json summary = levels.back();
  levels.pop_back();
  ASSERT_EQ(levels.size(), 5u) << out.str();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(levels[i]["level"], i + 1);
    EXPECT_EQ(levels[i]["result"], "win") << levels[i].dump();
  }
  EXPECT_EQ(levels[0]["tutorial"], true);
  EXPECT_EQ(levels[1]["tutorial"], false);
  EXPECT_EQ(summary["wins"], 5);
  EXPECT_EQ(summary["stop"], "levels_played");

  // The store and the record as the next start would load them.
  ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("isShowTutorialStartGame"), "true");
  // Cleared for the same reason as in the level two test: the checks below must see what the store
  // holds, not what the run left in memory.
  GameData::userData = UserData();
  LoadData::LoadUserData();
  engine::PlayerPrefs::Close();
  // Five wins starting from level 1 leave level 6 as the next to play.
  EXPECT_EQ(GameData::userData.curentLevelNum, 6);
  EXPECT_TRUE(GameData::userData.CheckUnlockGun(GunType::Type_2));
  const Gun* second = GameData::userData.GetGun(GunType::Type_2);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Equipp);
  std::filesystem::remove_all(profile);
}

TEST(SimRun, TheSameSeedPlaysTheSameRunTwice) {
  // The run state lives in process statics, as on the phone, so each run gets a process of its own
  // forked from this clean one. What the bot saw and did, and where the fight stood, over the
  // first 80 seconds of the tutorial (past the first phase ends and ability picks).
  auto play = [](uint64_t seed) {
    // fds[0] is the end to read from and fds[1] the end to write to. The child sends its trace
    // through it, since its memory is not shared with the parent.
    int fds[2];
    if (::pipe(fds) != 0) return std::string("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      SimOptions options = Options({});
      options.seed = seed;
      // Declared outside the inner block, which ends the runner before the trace is sent. _exit
      // runs no destructors, so without that block the temporary profile would be left behind.
      std::string trace;
      {
        HeadlessRunner runner(options);
        std::string error;
        if (runner.Start(error)) {
          runner.bot().trace = [&](const std::string& what) {
            // The frame number makes the comparison strict: the same press one frame later counts
            // as a difference.
            trace += std::to_string(runner.engine().frameCount()) + " " + what + "\n";
          };
          for (int second = 0; second < 80; ++second) {
            runner.RunUntil([] { return false; }, 1.0);
            const TrainBase* train = runner.engine().FindObjectOfType<TrainBase>();
            // -1 marks a second in which no train exists, so the trace keeps one health line for
            // each second either way.
            trace += "hp " + std::to_string(train ? train->currHp : -1) + "\n";
          }
        } else {
          trace = "cannot start: " + error;
        }
      }
      // A trace larger than the pipe's buffer makes this wait until the parent reads. A short or
      // failed write turns into exit status 1.
      const ssize_t written = ::write(fds[1], trace.data(), trace.size());
      ::_exit(written == static_cast<ssize_t>(trace.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string trace;
    char buffer[4096];
    // read returns 0 only when every copy of the write end is closed, which is why the parent
    // closes its own first. Reading must also come before waitpid: with a full pipe the child
    // would wait for a reader while the parent waited for the child.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) trace.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // EXPECT, not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // lambda returning a string.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return trace;
  };
  const std::string first = play(7);
  const std::string second = play(7);
  EXPECT_EQ(first, second);
  // Equality alone would also hold for two runs that failed alike, such as two "cannot start"
  // texts. An ability pick in the trace proves that the game really played.
  EXPECT_NE(first.find("press SelectAbilityMenu/selectAbility/"), std::string::npos) << first;
}

TEST(SimRun, AnInterruptEndsTheRunBetweenFramesWithItsSummary) {
  HeadlessRunner runner(Options({}));
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  // Past the consent popup and the start-up bar, into the first level.
  ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().screen().viewName == "Hud"; }, 30.0));
  // Set before Run is called, so no signal is needed. The type is the one a signal handler may
  // write to.
  volatile std::sig_atomic_t interrupted = 1;
  const SimSummary summary = runner.Run({}, &interrupted);
  EXPECT_EQ(summary.stopReason, SimStopReason::Interrupted);
  EXPECT_EQ(summary.levelsPlayed, 0);
  // The level under way is reported as unfinished and not counted as played.
  EXPECT_EQ(summary.unfinishedLevel, 1);
}

TEST(SimRun, AFirstStartAnswersTheConsentPopupOnceAndTheNextStartIsNotAsked) {
  const std::filesystem::path profile = testsupport::UniquePath("consent");
  auto popups = [](const std::vector<std::string>& trace) {
    int shown = 0;
    // The whole line must match, so presses inside the popup, which start with "press PopupGDPR",
    // are not counted as showings.
    for (const std::string& line : trace) shown += line == "screen PopupGDPR" ? 1 : 0;
    return shown;
  };
  {
    SimOptions options = Options(profile);
    options.levels = 1;
    options.maxGameSeconds = 1800.0;
    HeadlessRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    std::vector<std::string> trace;
    runner.bot().trace = [&](const std::string& what) { trace.push_back(what); };
    const SimSummary summary = runner.Run({});
    EXPECT_EQ(summary.levelsPlayed, 1);
    EXPECT_EQ(popups(trace), 1);
    // options.consent is left at its default of true, so the bot agrees.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "press PopupGDPR/Panel/btnAgree"), trace.end());
    // Read while the runner is alive, because the store it opened is still open here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Mediation_Consent"), 1);
  }
  {
    // Starts on the same directory. The first runner had to be destroyed by then, since a profile
    // belongs to one owner at a time.
    HeadlessRunner runner(Options(profile));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    std::vector<std::string> trace;
    runner.bot().trace = [&](const std::string& what) { trace.push_back(what); };
    // Waiting for the home screen gives the zero below its meaning: the start-up, where the popup
    // would have appeared, is over.
    ASSERT_TRUE(runner.RunUntil([&] { return runner.bot().screen().viewName == "MainMenu"; }, 30.0));
    EXPECT_EQ(popups(trace), 0);
  }
  std::filesystem::remove_all(profile);
}
