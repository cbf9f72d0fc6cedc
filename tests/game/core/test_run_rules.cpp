// The run's pure decisions as tables: interstitial cadence, rating prompt, unlocks, daily reward.

#include <gtest/gtest.h>

#include <set>

#include "game/core/RunRules.h"

namespace {

using namespace RunRules;

// The rows sit on both sides of each limit: from level 5 to 14 exactly two waves must have passed,
// so 14 with 3 waves is refused, while at level 15 one wave is enough and at 30 seven still count.
TEST(RunRulesTest, InterstitialCadence) {
  struct Case {
    int level, wavesSinceAd;
    bool endPhase;
  } cases[] = {{4, 2, false},  {5, 1, false}, {5, 2, true},  {14, 2, true},
               {14, 3, false}, {15, 1, true}, {30, 7, true}, {1, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(EndPhaseShowsInterstitial(c.level, c.wavesSinceAd), c.endPhase)
        << "level " << c.level << ", waves " << c.wavesSinceAd;

  // Levels absent from the set matter as much as those in it: 6, 10, 11 and 12 must answer false,
  // as must 0, 1 and everything from 15 to 20.
  const std::set<int> winLevels = {2, 3, 4, 5, 7, 8, 9, 13, 14};
  for (int level = 0; level <= 20; ++level)
    EXPECT_EQ(WinShowsInterstitial(level), winLevels.count(level) == 1) << "level " << level;
}

TEST(RunRulesTest, RatingPrompt) {
  struct Case {
    int level;
    RatePrompt prompt;
  } cases[] = {{10, RatePrompt::Show}, {4, RatePrompt::Skip},     {6, RatePrompt::Skip},
               {9, RatePrompt::Skip},  {3, RatePrompt::ByChance}, {11, RatePrompt::ByChance}};
  for (const Case& c : cases) EXPECT_EQ(RatePromptAt(c.level), c.prompt) << "level " << c.level;

  // The threshold is strict: at level 11 a draw of 0.71 passes and 0.7 itself does not.
  EXPECT_TRUE(ChanceShowsRatePrompt(11, 0.71f));
  EXPECT_FALSE(ChanceShowsRatePrompt(11, 0.7f));
  EXPECT_FALSE(ChanceShowsRatePrompt(8, 0.99f)) << "below level 11 the draw never shows it";
}

TEST(RunRulesTest, UnlocksOnReachingSixAndEleven) {
  EXPECT_EQ(UnlockOnReaching(6).gun, GunType::Type_2);
  EXPECT_FALSE(UnlockOnReaching(6).support);
  EXPECT_EQ(UnlockOnReaching(11).support, SupportType::Type_3);
  EXPECT_FALSE(UnlockOnReaching(11).gun);
  for (int level : {5, 7, 10, 12}) {
    EXPECT_FALSE(UnlockOnReaching(level).gun) << level;
    EXPECT_FALSE(UnlockOnReaching(level).support) << level;
  }
}

TEST(RunRulesTest, DailyRewardDays) {
  // Days since the start count from 0 but claimed days count from 1, so offset 0 with day 1
  // claimed gives Nothing, and offset 6 is day 7, the last one.
  struct Case {
    int daysSinceStart;
    std::set<int> claimed;
    DailyReward reward;
  } cases[] = {
      {0, {}, DailyReward::Open},
      {0, {1}, DailyReward::Nothing},
      {2, {1, 2, 3}, DailyReward::Nothing},
      {2, {1, 3}, DailyReward::Open},  // a day missed earlier is still open
      {6, {1, 2, 3, 4, 5, 6}, DailyReward::Open},
      {7, {}, DailyReward::Finished},
      {-1, {}, DailyReward::Nothing},  // the clock went back before the start
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyRewardOn(c.daysSinceStart, [&](int day) { return c.claimed.count(day) == 1; }), c.reward)
        << "day " << c.daysSinceStart;
}

}  // namespace
