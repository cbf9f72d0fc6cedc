// `railwarden sim --mode gold`: gold runs entered through the gold button as a player does (the
// free entry first, then a rewarded advertisement), each booked with its banana-cats and boss
// reward; a profile below the unlock level is refused.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SimProfiles.h"
#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/LoadData.h"
#include "game/data/UserData.h"

namespace {

SimOptions GoldOptions(const std::filesystem::path& profile, int runs) {
  SimOptions options;
  options.profileDir = profile;
  options.contentDir = RW_CONTENT_DIR;
  options.gold = true;
  options.json = true;
  options.levels = runs;
  return options;
}

TEST(SimGold, AProfileBelowTheUnlockLevelIsRefusedWithStatusTwo) {
  const std::filesystem::path profile = ProfileAfterTutorial(3);
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(GoldOptions(profile, 1), out, err), 2);
  EXPECT_NE(err.str().find("level 4"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("level 3"), std::string::npos) << err.str();
  std::filesystem::remove_all(profile);
}

TEST(SimGold, TwoRunsAreEnteredFreeThenForAnAdAndBookedWithTheirBananaCatsAndBossReward) {
  const std::filesystem::path profile = ProfileAfterTutorial(4);
  std::ostringstream out, err;
  ASSERT_EQ(RunSimCommand(GoldOptions(profile, 2), out, err), 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << out.str();
  for (size_t i = 0; i < 2; ++i) {
    const nlohmann::json& run = lines[i];
    SCOPED_TRACE(run.dump());
    for (const char* member :
         {"mode", "result", "level", "coins_earned", "pet_coins_earned", "banana_cats", "boss_reward"})
      EXPECT_TRUE(run.contains(member)) << member;
    EXPECT_EQ(run["mode"], "gold");
    EXPECT_EQ(run["level"], 4);  // a gold run never moves the campaign on
    const nlohmann::json& cats = run["banana_cats"];
    EXPECT_EQ(cats["released"], 20);
    EXPECT_EQ(cats["caught"].get<int>() + cats["escaped"].get<int>(), 20);
    EXPECT_GT(cats["caught"].get<int>(), 0);  // the bot shoots them down
    if (run["result"] == "win") {
      const int reward = run["boss_reward"];
      EXPECT_TRUE(reward == 150 || reward == 200 || reward == 250);
      EXPECT_GE(run["pet_coins_earned"].get<int>(), 10);
      // The coins are the run's balance change: skills and gifts bought during the run with the
      // coins of an earlier one come off them, so they can be anything.
      EXPECT_TRUE(run["coins_earned"].is_number_integer());
    }
  }
  EXPECT_EQ(lines[0]["result"], "win");
  EXPECT_GE(lines[1]["ads_watched"].get<int>(), 1);  // the second entry costs an advertisement
  EXPECT_EQ(lines[2]["levels_played"], 2);
  ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
  LoadData::LoadUserData();
  EXPECT_EQ(GameData::userData.curentLevelNum, 4);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("First_open_mode2"));
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(profile);
}

}  // namespace
