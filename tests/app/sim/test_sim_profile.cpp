// The profile a headless run plays on: owned by one process at a time, never damaged by the game
// being killed; and what a long run keeps in memory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/persistence/ProfileLock.h"
#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"

namespace {

TEST(SimProfile, ASecondRunOnAProfileInUseExitsWithThatMessage) {
  const std::filesystem::path profile = testsupport::UniquePath("profile_in_use");
  std::filesystem::create_directories(profile);
  // Held the way another copy of the game holds it: its own lock on the store's lock file.
  engine::ProfileLock other;
  std::string error;
  bool inUse = false;
  ASSERT_TRUE(other.Acquire(profile / "prefs.sqlite.lock", error, inUse)) << error;

  SimOptions options;
  options.profileDir = profile;
  options.contentDir = RW_CONTENT_DIR;
  options.levels = 1;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(options, out, err), 1);
  EXPECT_NE(err.str().find("the profile is in use by another copy of the game"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
  EXPECT_FALSE(std::filesystem::exists(profile / "prefs.sqlite")) << "the store was not touched";

  other.Release();
  options.maxGameSeconds = 5.0;
  EXPECT_EQ(RunSimCommand(options, out, err), 0) << err.str();
  std::filesystem::remove_all(profile);
}

// Starts `railwarden sim` on the profile, its output thrown away; returns its process id.
pid_t StartSim(const std::filesystem::path& profile, int seed) {
  const std::string profileArg = profile.string(), seedArg = std::to_string(seed);
  pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(RW_RAILWARDEN_BIN, RW_RAILWARDEN_BIN, "sim", "--profile", profileArg.c_str(), "--seed", seedArg.c_str(),
          "--levels", "3", static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Kills the real game at random moments (start-up, mid-level, a level's end and save) and checks
// after each kill that the record is whole and keeps its rules, and that progress only grows.
TEST(SimProfile, KillingTheGameAtRandomMomentsNeverDamagesTheRecord) {
  const std::filesystem::path profile = testsupport::UniquePath("profile_killed");
  std::filesystem::remove_all(profile);
  std::mt19937 random(17);
  std::uniform_int_distribution<int> delayMs(5, 400);
  int level = 1, killed = 0;
  // The last round is left to finish: on a busy machine ten short lives may never see a level's
  // end, and the record must still hold what the finished run won.
  constexpr int kKilledRounds = 10;
  for (int round = 0; round <= kKilledRounds; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = StartSim(profile, round + 1);
    ASSERT_GT(child, 0);
    if (round < kKilledRounds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
      kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      ++killed;
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "a run that ended on its own succeeded (the profile was free)";
    }

    std::string why;
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite", why)) << "the killed game let go: " << why;
    EXPECT_TRUE(engine::PlayerPrefs::setAside().empty()) << "the store is never damaged";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("userdata.corrupt"));
    const std::string text = engine::PlayerPrefs::GetString("userdata");
    if (!text.empty()) {
      UserData record;
      std::vector<std::string> damage;
      ASSERT_TRUE(UserDataJson::Read(text, record, why, damage)) << why;
      EXPECT_TRUE(damage.empty()) << damage.front();
      EXPECT_GE(record.curentLevelNum, level) << "no won level is lost";
      level = record.curentLevelNum;
    }
    engine::PlayerPrefs::Close();
  }
  EXPECT_GT(killed, 0);
  EXPECT_GT(level, 1) << "the runs got somewhere";
  std::filesystem::remove_all(profile);
}

// A headless run's audio record was the one thing that grew with every level (a hundred thousand
// plays kept); it keeps only the latest now.
TEST(SimProfile, ALongRunKeepsOnlyTheLatestAudioPlays) {
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.levels = 4;
  options.maxGameSeconds = 4 * 1800.0;
  HeadlessRunner runner(options);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  runner.Run({});
  auto& audio = static_cast<engine::RecordingAudioBackend&>(runner.engine().System<engine::AudioSystem>().backend());
  EXPECT_GT(audio.totalPlays(), HeadlessRunner::kAudioRecordsKept) << "enough plays to matter";
  EXPECT_LE(audio.records().size(), HeadlessRunner::kAudioRecordsKept);
}

}  // namespace
