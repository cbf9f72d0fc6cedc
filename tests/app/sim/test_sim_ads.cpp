// Advertisements in a headless run: the game holds still under a full-screen ad, as a phone's
// does, and the bot closes the ad once its countdown allows, never before.

#include <gtest/gtest.h>

#include <string>

#include "app/headless/Bot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SimOptions.h"
#include "engine/core/Engine.h"
#include "sdk/AdsNetwork.h"

namespace {

// No game at all: only the ads network, with a rewarded unit.
bool AdsOnlyBoot(engine::Engine& engine, const std::filesystem::path&, const std::filesystem::path&, std::string&) {
  engine.System<sdk::AdsNetwork>().Init("", {sdk::AdKind::Rewarded});
  return true;
}

}  // namespace

TEST(SimAds, GameTimeHoldsUnderTheAdAndTheBotClosesItOnlyAfterItsCountdown) {
  SimOptions options;
  HeadlessRunner runner(options, AdsOnlyBoot);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  sdk::AdsNetwork& ads = runner.engine().System<sdk::AdsNetwork>();
  ASSERT_TRUE(runner.RunUntil([&] { return ads.IsRewardedAvailable(); }, 10.0));

  runner.engine().SetTimeScale(0.5f);
  ads.ShowRewarded("Revival");
  ASSERT_TRUE(runner.RunUntil([&] { return ads.screen().visible; }, 1.0));
  const float gameTimeAtShow = runner.engine().time();
  const double shownAt = runner.gameSeconds();

  ASSERT_TRUE(runner.RunUntil([&] { return !ads.screen().visible; }, 60.0));
  const double shownFor = runner.gameSeconds() - shownAt;
  EXPECT_GE(shownFor, ads.settings().rewardedSeconds - 0.05);
  EXPECT_LE(shownFor, ads.settings().rewardedSeconds + 1.0);  // closed within a person's reaction
  EXPECT_EQ(runner.bot().stats().adsClosed, 1);
  EXPECT_NEAR(runner.engine().time(), gameTimeAtShow, 0.02f);

  // The game's own time scale comes back once the ad is gone.
  runner.RunUntil([] { return false; }, 0.1);
  EXPECT_FLOAT_EQ(runner.engine().timeScale(), 0.5f);
}
