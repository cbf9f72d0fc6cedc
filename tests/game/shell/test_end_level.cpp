// The end-of-level screens: the multiplier zones at their edges, the labels and the claim on the
// win and lose screens, the lose screen's freeze, buttons by level, the gold-mode door, the next
// level's way through unlock progress, and the revival countdown.

#include <gtest/gtest.h>

#include "ShellTestKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/ProgessMenu.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/WinMenu.h"

namespace {

using shell_test::ShellTest;

// Pays 100 gold through the multiplier zones on both sides of zero, to pin down which zone owns
// each boundary.
TEST(EndLevelBonus, ZonesIncludeTheirInnerEdgeOnly) {
  constexpr float x5 = 60.f, x3 = 160.f, x2 = 260.f;
  struct Case {
    float x;
    int bonus;
  };
  // With 100 gold the results mean four times, twice, once and nothing. Each boundary belongs to
  // the zone on its right along x, so the middle zone is [-60, 60): -60 still pays 400, while 60
  // already pays 200. In the same way -260 pays 100 and 260 pays nothing.
  const Case cases[] = {
      {0.f, 400},   {59.9f, 400},   {-60.f, 400},  {60.f, 200},   {-60.01f, 200}, {-160.f, 200},
      {160.f, 100}, {-160.1f, 100}, {-260.f, 100}, {259.9f, 100}, {260.f, 0},     {-260.1f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EndLevelMenu::BonusAt(c.x, 100, x5, x3, x2), c.bonus) << "x = " << c.x;
  // A level total near the 32-bit limit saturates rather than turning negative.
  EXPECT_EQ(EndLevelMenu::BonusAt(0.f, 1'000'000'000, x5, x3, x2), 2147483647);
}

class EndLevelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The tests that leave for another level check that a load is queued, so build index 1 needs a
    // registered scene, here one with an empty builder.
    EnsureLoadingSceneRegistered();
    BuildUi();
  }
  // Holds the arrow still at local x.
  template <class T>
  T* OpenWithArrowAt(float x) {
    T* menu = ui->GetView<T>();
    // The speed and position are set before the menu is shown, so the one tick that follows works
    // out the label for exactly this x.
    menu->speed_arrow = 0.f;
    menu->arrow->transform()->SetLocalPosition({x, 0.f, 0.f});
    ui->Show<T>(true, false);
    engine.Tick(dt);
    return menu;
  }
};

TEST_F(EndLevelTest, CentreBonusShowsOnBothScreensAndAClaimPaysIt) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "lose");
    // The two passes share one player record. Without this reset the lose pass would start from
    // the 400 coins paid in the win pass and end at 800.
    GameData::userData.coin = 0;
    DynamicValue::Gold_In_Level = 100;
    // Both menus are handled through their common base, so the same checks cover the two screens.
    EndLevelMenu* menu = win ? static_cast<EndLevelMenu*>(OpenWithArrowAt<WinMenu>(0.f))
                             : static_cast<EndLevelMenu*>(OpenWithArrowAt<LoseMenu>(0.f));
    EXPECT_EQ(menu->gold->text, win ? "x 400" : "x 500");
    EXPECT_FALSE(menu->hand->activeSelf());

    const std::string screen = win ? "WinMenu" : "LoseMenu";
    ASSERT_TRUE(Press(screen + "/Panel/btnClaim"));
    EXPECT_EQ(mediation->rewarded.back(), "Click_more_reward_on_end_level");
    EXPECT_EQ(GameData::userData.coin, 0);  // nothing before the advertisement is watched
    Watch();
    EXPECT_EQ(GameData::userData.coin, 400);
    EXPECT_FALSE(menu->isActive());
    EXPECT_TRUE(menu->hand->activeSelf());
    EXPECT_TRUE(menu->goldFx->activeSelf());
    EXPECT_FALSE(Visible(screen + "/Panel/btnClaim"));

    menu->speed_arrow = 400.f;  // a claimed bonus stays fixed: the arrow and the label stop
    const std::string label = menu->gold->text;
    // At 400 units a second an arrow still running would be 80 units away after this 0.2 s.
    Run(0.2f);
    EXPECT_EQ(menu->gold->text, label);
    EXPECT_FLOAT_EQ(menu->arrow->transform()->localPosition().x, 0.f);
  }
}

// The bonus is worked out when the reward arrives, not when the button is pressed.
TEST_F(EndLevelTest, ClaimPaysWhereTheArrowIsWhenTheRewardArrives) {
  DynamicValue::Gold_In_Level = 100;
  WinMenu* menu = OpenWithArrowAt<WinMenu>(0.f);
  ASSERT_TRUE(Press("WinMenu/Panel/btnClaim"));
  // The press happened at 0, worth 400. At 200 the arrow is in the outermost paying zone, so 100
  // gold pays 100, and the tick lets the menu run a frame with the arrow there before the reward
  // comes.
  menu->arrow->transform()->SetLocalPosition({200.f, 0.f, 0.f});
  engine.Tick(dt);
  Watch();
  EXPECT_EQ(GameData::userData.coin, 100);
}

TEST_F(EndLevelTest, ArrowSweepsLeftFirstAndTurnsAtItsEnds) {
  WinMenu* menu = ui->GetView<WinMenu>();
  menu->speed_arrow = 1000.f;  // 20 units a frame over [-300, 300]
  ui->Show<WinMenu>(true, false);
  engine.Tick(dt);
  EXPECT_FLOAT_EQ(menu->arrow->transform()->localPosition().x, -20.f);
  // The starting values lie on the wrong side of the expected ends, so both must be replaced by
  // positions really seen.
  float lowest = 0.f, highest = -1000.f;
  // Going from -20 to -300 takes 14 frames and crossing to 300 another 30, so 60 frames reach both
  // ends with some to spare.
  for (int i = 0; i < 60; ++i) {
    engine.Tick(dt);
    const float x = menu->arrow->transform()->localPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_FLOAT_EQ(lowest, -300.f);
  EXPECT_FLOAT_EQ(highest, 300.f);
}

TEST_F(EndLevelTest, LoseScreenFreezesTheGameUntilLeftAndItsArrowStillRuns) {
  LoseMenu* menu = ui->GetView<LoseMenu>();
  menu->speed_arrow = 100.f;
  DynamicValue::isTestAds = true;  // rewards pay at once
  ui->Show<LoseMenu>(true, false);
  EXPECT_EQ(engine.timeScale(), 0.f);
  Run(0.5f);
  // Half a second at 100 units a second is about 50 units to the left. The limit of -40 leaves
  // slack, and passing it at time scale 0 shows that the arrow does not depend on scaled time.
  EXPECT_LT(menu->arrow->transform()->localPosition().x, -40.f);
  ASSERT_TRUE(Press("LoseMenu/Panel/btnClaim"));
  Run(0.1f);
  // Claiming the reward must not unfreeze the game; the player is still on the lose screen.
  EXPECT_EQ(engine.timeScale(), 0.f);
  ASSERT_TRUE(Press("LoseMenu/btnReplay"));
  ExpectLoadQueued();
}

TEST_F(EndLevelTest, HomeAndUpgradeFromLevelThreeAndTheGoldDoorFromItsUnlockLevel) {
  struct Case {
    int level;  // the player's level on the win screen (already advanced)
    bool homeAndUpgrade;
    bool goldDoor;
  };
  for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    SCOPED_TRACE(c.level);
    GameData::userData.curentLevelNum = c.level;
    ui->Show<WinMenu>(true, false);
    EXPECT_EQ(Visible("WinMenu/btnHome"), c.homeAndUpgrade);
    EXPECT_EQ(Visible("WinMenu/btnUpgrade"), c.homeAndUpgrade);
    EXPECT_EQ(Visible("WinMenu/btnMode2"), c.goldDoor);
  }
  // The level 4 screen from the last pass is still up. Gold mode has not been entered yet, so the
  // door carries its New mark and not the Opened one.
  EXPECT_FALSE(Visible("WinMenu/btnMode2/Opened"));
  EXPECT_TRUE(Visible("WinMenu/btnMode2/New"));
}

TEST_F(EndLevelTest, FirstGoldModeEntryIsFreeAndLaterOnesNeedAnAdvertisement) {
  GameData::userData.curentLevelNum = 5;
  DynamicValue::Gold_In_Level = 70;
  ui->Show<WinMenu>(true, false);
  ASSERT_TRUE(Press("WinMenu/btnMode2"));
  EXPECT_TRUE(mediation->rewarded.empty());
  // The existence of this key marks the free entry as used; the lose screen below then shows the
  // door as opened and asks for an advertisement.
  EXPECT_TRUE(SettingsKeys::First_open_mode2.Exists());
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::gold);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 0);  // the run was reset
  ExpectLoadQueued();

  // Back to normal mode, so that the change to gold further down can only come from the second
  // door press.
  DynamicValue::selectMode = TypeGameMode::normal;
  ui->Show<LoseMenu>(true, false);
  EXPECT_TRUE(Visible("LoseMenu/btnMode2/Opened"));
  ASSERT_TRUE(Press("LoseMenu/btnMode2"));
  // Comparing the whole list also proves that the earlier free entry asked for no advertisement.
  EXPECT_EQ(mediation->rewarded, std::vector<std::string>{"Go_mode_2"});
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::normal);
  Watch();
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::gold);
}

TEST_F(EndLevelTest, NextLevelGoesThroughUnlockProgressOnlyDuringTheFirstElevenLevels) {
  // The stored level is already the next one, so 6 stands for having just won level 5.
  GameData::userData.curentLevelNum = 6;
  ui->Show<WinMenu>(true, false);
  ASSERT_TRUE(Press("WinMenu/btnNext"));
  ProgessMenu* progress = ui->CurrentView<ProgessMenu>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->rewardType(), RewardType::gun2);
  EXPECT_EQ(progress->gunName->text, "AR gun");
  // The progress screen comes between the win screen and the next level, so no load may be queued
  // yet.
  EXPECT_FALSE(engine.scenes().loading());

  GameData::userData.curentLevelNum = 8;
  ui->Show<WinMenu>(true, false);
  ASSERT_TRUE(Press("WinMenu/btnNext"));
  ASSERT_NE(ui->CurrentView<ProgessMenu>(), nullptr);
  EXPECT_EQ(ui->CurrentView<ProgessMenu>()->rewardType(), RewardType::char3);
  // The pointer from the first showing is used again: the manager is expected to reuse the same
  // view object, with its text replaced.
  EXPECT_EQ(progress->gunName->text, "TV Imposter");

  GameData::userData.curentLevelNum = 12;
  ui->Show<WinMenu>(true, false);
  ASSERT_TRUE(Press("WinMenu/btnNext"));
  // From here the button skips the progress screen: the win screen stays current while the load is
  // queued directly.
  EXPECT_NE(ui->CurrentView<WinMenu>(), nullptr);
  ExpectLoadQueued();
}

TEST_F(EndLevelTest, RevivalCountsTenSecondsOfGameTimeDownToTheLoss) {
  RevivalMenu* menu = ui->GetView<RevivalMenu>();
  ui->Show<RevivalMenu>(true, false);
  engine.Tick(dt);
  // One frame has passed, and the label must still read 10 rather than drop to 9.
  EXPECT_EQ(menu->timeTxt->text, "10");
  EXPECT_FLOAT_EQ(menu->imgFill->fillAmount(), 1.f);
  Run(5.f);
  EXPECT_EQ(menu->timeTxt->text, "5");
  // Together with the first tick and the 5 s this makes about 9.88 s, just short of the 10 s wait;
  // the 0.2 s below then carries the countdown past it.
  Run(4.86f);  // 9.9 s in
  EXPECT_TRUE(menu->timerIsRunning);
  EXPECT_NE(gm->State, GameState::LoseLevel);
  Run(0.2f);
  EXPECT_EQ(gm->State, GameState::LoseLevel);
  EXPECT_FALSE(menu->timerIsRunning);
  EXPECT_FLOAT_EQ(menu->timeRemaining, menu->timeWait);  // a second offer starts from the full wait
}

TEST_F(EndLevelTest, RevivalAdvertisementRevivesAndGoesBackButNotAfterTheLoss) {
  RevivalMenu* menu = ui->GetView<RevivalMenu>();
  WinMenu* below = Open<WinMenu>();  // any screen to return to
  ui->Show<RevivalMenu>(true, false);
  Run(1.f);
  ASSERT_TRUE(Press("RevivalMenu/btnRevival"));
  EXPECT_EQ(mediation->rewarded.back(), "Revival");
  Watch();
  EXPECT_EQ(ui->m_CurrentView.Get(), below);
  EXPECT_FALSE(menu->timerIsRunning);

  // A reward that comes back once the countdown has run out revives nothing.
  ui->Show<RevivalMenu>(true, false);
  ASSERT_TRUE(Press("RevivalMenu/btnRevival"));
  // The countdown keeps running while the advertisement is pending, and 10.2 s is just over the
  // full wait that the new showing started from.
  Run(10.2f);
  ASSERT_EQ(gm->State, GameState::LoseLevel);
  // Whatever screen the loss led to is remembered, since the late reward must leave it in place.
  View* after = ui->m_CurrentView.Get();
  Watch();
  EXPECT_EQ(ui->m_CurrentView.Get(), after);
}

}  // namespace
