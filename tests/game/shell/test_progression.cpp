// Unlock progress, the reward screen and the trial popup: the bar's value per level, the way to
// the reward screen at the unlock level and on to the next level, the calendar rewards' return,
// and which trials the popup offers.

#include <gtest/gtest.h>

#include "ShellTestKit.h"
#include "engine/ui/UIImage.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/PopUpTryItem.h"
#include "game/ui/progression/ProgessMenu.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/WinMenu.h"

namespace {

using shell_test::ShellTest;

class ProgressionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EnsureLoadingSceneRegistered();
    BuildUi();
  }
  // The player has just won `wonLevel`; the win screen's next button was pressed.
  ProgessMenu* NextFromWin(int wonLevel) {
    GameData::userData.curentLevelNum = wonLevel + 1;
    ui->Show<WinMenu>(true, false);
    EXPECT_TRUE(Press("WinMenu/btnNext"));
    return ui->CurrentView<ProgessMenu>();
  }
};

TEST_F(ProgressionTest, BarValueAcrossTheWindow) {
  ProgessMenu* menu = ui->GetView<ProgessMenu>();
  struct Case {
    int level;
    float value;
  };
  for (const Case& c : {Case{1, 0.f}, Case{4, 0.6f}, Case{5, 0.8f}, Case{6, 1.f}}) {
    GameData::userData.curentLevelNum = c.level;
    EXPECT_FLOAT_EQ(menu->GetProgessValue(1, 6), c.value) << c.level;
  }
  GameData::userData.curentLevelNum = 9;
  EXPECT_FLOAT_EQ(menu->GetProgessValue(6, 11), 0.6f);
  GameData::userData.curentLevelNum = 3;
  EXPECT_FLOAT_EQ(menu->GetProgessValue(5, 5), 0.f);  // a one-level window does not divide by zero
}

TEST_F(ProgressionTest, WinningLevelThreeFillsToSixTenthsAndWaitsForTheBackButton) {
  ProgessMenu* menu = NextFromWin(3);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Visible("ProgessMenu/btnBack"));
  EXPECT_FALSE(Visible("ProgessMenu/product2"));
  Run(1.1f);
  EXPECT_FLOAT_EQ(menu->progess->fillAmount(), 0.6f);
  EXPECT_FALSE(Visible("ProgessMenu/btnBack"));
  Run(1.f);
  EXPECT_TRUE(Visible("ProgessMenu/btnBack"));
  Run(3.f);
  EXPECT_EQ(ui->CurrentView<ProgessMenu>(), menu);  // no reward screen below the unlock level
  EXPECT_FALSE(engine.scenes().loading());

  ASSERT_TRUE(Press("ProgessMenu/btnBack"));
  ExpectLoadQueued();
}

TEST_F(ProgressionTest, WinningLevelFiveOpensTheGunRewardWhoseCloseStartsLevelSix) {
  DynamicValue::Gold_In_Level = 50;
  ASSERT_NE(NextFromWin(5), nullptr);
  Run(1.1f);
  RewardMenu* reward = ui->CurrentView<RewardMenu>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->m_rewardType, RewardType::gun2);
  EXPECT_TRUE(Visible("RewardMenu/Panel/gun2"));
  for (const char* other : {"gun3", "char3", "car2"}) EXPECT_FALSE(Visible(std::string("RewardMenu/Panel/") + other));

  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  EXPECT_EQ(mediation->interstitials, std::vector<std::string>{"Claim_Gun2"});
  EXPECT_EQ(GameData::userData.curentLevelNum, 6);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 0);  // the run was reset for the next level
  ExpectLoadQueued();
}

TEST_F(ProgressionTest, MissingInterstitialDoesNotHoldTheNextLevel) {
  mediation->interstitialReady = false;
  ui->Show<RewardMenu>(true, false);
  ui->CurrentView<RewardMenu>()->Init(RewardType::char3);
  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  EXPECT_TRUE(mediation->interstitials.empty());
  ExpectLoadQueued();
}

TEST_F(ProgressionTest, CalendarRewardSlidesOutBackToTheScreenBelow) {
  MainMenu* below = Open<MainMenu>();
  ui->Show<RewardMenu>(true, false);
  ui->CurrentView<RewardMenu>()->Init(RewardType::car2);
  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  EXPECT_NE(ui->CurrentView<RewardMenu>(), nullptr);
  Run(0.4f);
  EXPECT_EQ(ui->m_CurrentView.Get(), below);
  EXPECT_FALSE(engine.scenes().loading());

  // A later showing has its panel back in place.
  ui->Show<RewardMenu>(true, false);
  EXPECT_FLOAT_EQ(engine::FindUITransform(uiRoot, "RewardMenu/Panel")->localPosition().y, 0.f);
}

TEST_F(ProgressionTest, TrialPopupLeavesAtOnceWhenNothingCountsAsOwned) {
  MainMenu* below = Open<MainMenu>();
  ui->Show<PopUpTryItem>(true, false);
  engine.Tick(dt);
  EXPECT_EQ(ui->m_CurrentView.Get(), below);
  EXPECT_EQ(engine.timeScale(), 1.f);
}

TEST_F(ProgressionTest, TrialPopupOffersTheCarOnceTheCharacterIsOwned) {
  SettingsKeys::Buy_Character.Set(1);
  Open<MainMenu>();
  PopUpTryItem* popup = Open<PopUpTryItem>();
  engine.Tick(dt);
  ASSERT_EQ(ui->m_CurrentView.Get(), popup);
  EXPECT_EQ(engine.timeScale(), 0.f);
  EXPECT_TRUE(Visible("PopUpTryItem/Panel/btnTryCar"));
  EXPECT_FALSE(Visible("PopUpTryItem/Panel/btnTryHero"));

  mediation->rewardedReady = false;
  ASSERT_TRUE(Press("PopUpTryItem/Panel/btnTryCar"));
  EXPECT_FALSE(DynamicValue::tryCar);  // no advertisement: nothing is tried
  EXPECT_TRUE(Visible("PopUpTryItem/Panel/btnTryCar"));

  mediation->rewardedReady = true;
  ASSERT_TRUE(Press("PopUpTryItem/Panel/btnTryCar"));
  EXPECT_EQ(mediation->rewarded.back(), "try_car");
  Watch();
  EXPECT_TRUE(DynamicValue::tryCar);
  EXPECT_FALSE(Visible("PopUpTryItem/Panel/btnTryCar"));
}

}  // namespace
