// The home, pause and settings screens and the popups: time scale while shown, buttons by level,
// the sound switches, the rating stars and the start tutorial.

#include <gtest/gtest.h>

#include "ShellTestKit.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/BoosterReceived.h"
#include "game/core/StaticValue.h"
#include "game/data/UnitData.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PopUpNotice.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/ui/shell/StarBtn.h"
#include "game/ui/shell/TutorialStartMenu.h"
#include "game/ui/shell/UiAnimation.h"

namespace {

using shell_test::ShellTest;

class MenusTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EnsureLoadingSceneRegistered();
    BuildUi();
  }
};

// Runs each level through a full visit: open pause over the home screen, check its buttons, then
// go back and see time restored.
TEST_F(MenusTest, PauseFreezesTheGameAndItsButtonsFollowTheLevel) {
  struct Case {
    int level;
    bool home;
    bool upgrade;
  };
  // Home appears from level 2 and upgrade from level 3, unlike the win screen, where both come at
  // level 3.
  for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    SCOPED_TRACE(c.level);
    GameData::userData.curentLevelNum = c.level;
    // Each pass starts with an empty history, so going back can only lead to the home screen shown
    // next.
    ui->ClearHistoryBtn();
    ui->Show<MainMenu>(true, false);
    ui->Show<PauseMenu>(true, false);
    EXPECT_EQ(engine.timeScale(), 0.f);
    EXPECT_EQ(Visible("PauseMenu/Panel/btnHome"), c.home);
    EXPECT_EQ(Visible("PauseMenu/Panel/btnUpgrade"), c.upgrade);

    // Back slides the panel out on real time, then returns to the screen below.
    ASSERT_TRUE(Press("PauseMenu/Panel/btnBack"));
    // Right after the press pause is still the current view, because the return waits for the
    // slide. The 0.4 s that follow cover it, although the time scale is still 0 when it starts.
    EXPECT_NE(ui->CurrentView<PauseMenu>(), nullptr);
    Run(0.4f);
    EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);
    EXPECT_EQ(engine.timeScale(), 1.f);
  }
}

TEST_F(MenusTest, PauseUpgradeShowsAnInterstitialAndGoesHomeToTheUpgradeScreen) {
  GameData::userData.curentLevelNum = 4;
  ui->Show<MainMenu>(true, false);
  ui->Show<PauseMenu>(true, false);
  ASSERT_TRUE(Press("PauseMenu/Panel/btnUpgrade"));
  EXPECT_EQ(mediation->interstitials.front(), "into_upgrade");
  // The flag is set before the load happens, so the choice of the upgrade screen is already stored
  // when the scene changes.
  EXPECT_TRUE(DynamicValue::openUpgrade);
  // No screen of the run may remain to go back to once the player leaves it.
  EXPECT_TRUE(ui->m_History.empty());
  ExpectLoadQueued();
}

TEST_F(MenusTest, PauseListsThisRunsBoostersAfreshOnEveryShowing) {
  // The unit data is a shared singleton, so it is reset here and again at the end to keep this
  // test's content out of others. The icons compared below come from it.
  UnitData::Reset();
  ContentIssues issues;
  ASSERT_TRUE(UnitData::Instance()->LoadContent(RW_CONTENT_DIR, issues));
  PauseMenu* pause = ui->GetView<PauseMenu>();
  DynamicValue::List_Booster_Revecied = {AbilityType::Increase_damage, AbilityType::Bullet_Pierce};
  ui->Show<PauseMenu>(true, false);
  // This must stop the test on failure, because the next line reaches for the second child.
  ASSERT_EQ(pause->rootBoosterRecevied->childCount(), 2);
  BoosterReceived* second = pause->rootBoosterRecevied->GetChild(1)->gameObject()->GetComponent<BoosterReceived>();
  ASSERT_NE(second, nullptr);
  // The second entry carries the picture of the second ability, so the entries keep the order of
  // the list.
  EXPECT_EQ(second->icon->sprite, UnitData::Instance()->GetDataAbility(AbilityType::Bullet_Pierce)->image);

  ui->GoBack();
  DynamicValue::List_Booster_Revecied = {AbilityType::Healing};
  ui->Show<PauseMenu>(true, false);
  engine.Tick(dt);  // the old entries go at the end of the frame
  // If the two old entries were kept, there would be three here.
  EXPECT_EQ(pause->rootBoosterRecevied->childCount(), 1);
  UnitData::Reset();
}

TEST_F(MenusTest, SwitchesToggleTheStoredSettingsAndTheirPictures) {
  ui->Show<SettingMenu>(true, false);
  EXPECT_EQ(engine.timeScale(), 0.f);
  EXPECT_TRUE(Visible("SettingMenu/Panel/btnSound/On"));
  EXPECT_FALSE(Visible("SettingMenu/Panel/btnSound/Off"));

  ASSERT_TRUE(Press("SettingMenu/Panel/btnSound"));
  ASSERT_TRUE(Press("SettingMenu/Panel/btnVibration"));
  EXPECT_FALSE(SoundsManager::IsSound());
  // Music was not pressed, so it must stay on: each switch changes its own setting only.
  EXPECT_TRUE(SoundsManager::IsBgm());
  EXPECT_FALSE(SoundsManager::IsVibration());
  EXPECT_FALSE(Visible("SettingMenu/Panel/btnSound/On"));
  EXPECT_TRUE(Visible("SettingMenu/Panel/btnSound/Off"));
  EXPECT_TRUE(Visible("SettingMenu/Panel/btnBgm/On"));
  EXPECT_TRUE(Visible("SettingMenu/Panel/btnVibration/Off"));

  // The pause screen reads the same switches.
  ui->Show<PauseMenu>(true, false);
  EXPECT_TRUE(Visible("PauseMenu/Panel/btnSound/Off"));
  ASSERT_TRUE(Press("PauseMenu/Panel/btnSound"));
  EXPECT_TRUE(SoundsManager::IsSound());
  EXPECT_TRUE(Visible("PauseMenu/Panel/btnSound/On"));
}

TEST_F(MenusTest, HomeScreenShowsBalancesLevelAndFollowsCoinChanges) {
  GameData::userData.curentLevelNum = 3;
  GameData::userData.coin = 1500;
  ui->Show<MainMenu>(true, false);
  MainMenu* menu = ui->CurrentView<MainMenu>();
  EXPECT_EQ(menu->currentLevel->text, "Dungeon 3");
  // The expected text goes through the game's own formatter, so the test checks the amount and not
  // how gold is written.
  EXPECT_EQ(menu->gold->text, StaticValue::ChangeFormatGold(1500));
  EXPECT_TRUE(Visible("MainMenu/btnUpgrade"));
  EXPECT_FALSE(Visible("MainMenu/tutorialPanel"));

  gm->ChangeCoin(500);
  // The argument is a change and not a new balance: 1500 plus 500 gives 2000. The label follows
  // without a new showing or even a tick.
  EXPECT_EQ(menu->gold->text, StaticValue::ChangeFormatGold(2000));

  ASSERT_TRUE(Press("MainMenu/btnSetting"));
  EXPECT_NE(ui->CurrentView<SettingMenu>(), nullptr);
  gm->ChangeCoin(1);  // hidden: no longer listening
  EXPECT_EQ(menu->gold->text, StaticValue::ChangeFormatGold(2000));
}

TEST_F(MenusTest, StarsLightUpToTheOneTapped) {
  ui->Show<PopUpRate>(true, false);
  EXPECT_EQ(engine.timeScale(), 0.f);
  // Writes the five stars as a row of marks, '*' for lit and '.' for dark, so one comparison
  // covers them all.
  auto lit = [&] {
    std::string pattern;
    for (int i = 0; i < 5; ++i)
      pattern += Visible("PopUpRate/Panel/Stars/star" + std::to_string(i) + "/imgSelect") ? '*' : '.';
    return pattern;
  };
  EXPECT_EQ(lit(), ".....");
  ASSERT_TRUE(Press("PopUpRate/Panel/Stars/star2"));
  // Indices start at 0, so tapping star2 lights three.
  EXPECT_EQ(lit(), "***..");
  ASSERT_TRUE(Press("PopUpRate/Panel/Stars/star0"));
  // A lower choice must also put out the stars above it.
  EXPECT_EQ(lit(), "*....");

  ui->Show<MainMenu>(true, false);
  ui->GoBack();  // shown again: every star starts dark
  EXPECT_EQ(lit(), ".....");
  ASSERT_TRUE(Press("PopUpRate/Panel/Stars/star4"));
  EXPECT_EQ(lit(), "*****");
}

TEST_F(MenusTest, TheRatePopupsStarsPopInOneByOneWhileTheGameIsFrozen) {
  // The capture has to exist before the popup is shown, or a message logged during the showing
  // would be missed.
  engine::LogCapture log;
  ui->Show<PopUpRate>(true, false);
  EXPECT_FALSE(log.Contains("Coroutine couldn't be started")) << "the items start once the panel is active";
  auto scale = [&](int i) {
    return engine::FindUITransform(uiRoot, "PopUpRate/Panel/Stars/star" + std::to_string(i))->localScale().x;
  };
  // No tick has run yet, so the star must already be at zero size when the popup opens and not
  // flash at full size first.
  EXPECT_EQ(scale(0), 0.f);
  // Time scale stays 0 for these 3 s, so the stars can only grow if their animation and the delays
  // between them ignore it.
  Run(3.f);
  EXPECT_EQ(engine.timeScale(), 0.f);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(scale(i), 1.f) << i;
}

TEST_F(MenusTest, FreezingPopupsHoldTimeAtZeroExactlyWhileShown) {
  // Each lambda has its own type, which a braced list cannot deduce. The unary plus turns them
  // into plain function pointers of one type, which works only while they capture nothing.
  const auto open = {+[](UIManager* m) { m->Show<PopUpRate>(true, false); },
                     +[](UIManager* m) { m->Show<PopUpNotice>(true, false); },
                     +[](UIManager* m) { m->Show<TutorialStartMenu>(true, false); }};
  for (auto show : open) {
    // The home screen is put below each popup, so going back lands on a view that lets time run
    // again.
    ui->Show<MainMenu>(true, false);
    show(ui);
    EXPECT_EQ(engine.timeScale(), 0.f);
    ui->GoBack();
    EXPECT_EQ(engine.timeScale(), 1.f);
  }
  ui->Show<TutorialStartMenu>(true, false);
  ASSERT_TRUE(Press("TutorialStartMenu/btnOk"));
  // The tutorial returns at once, with no frames run in between, whereas the notice below is given
  // 0.4 s after its close button.
  EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);

  ui->Show<PopUpNotice>(true, false);
  // The text is set after the popup is shown, on the view that is then current.
  ui->CurrentView<PopUpNotice>()->InitNotice("Not connected to the server!");
  EXPECT_EQ(ui->CurrentView<PopUpNotice>()->contentTxt->text, "Not connected to the server!");
  ASSERT_TRUE(Press("PopUpNotice/Panel/btnClose"));
  Run(0.4f);
  EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);
}

}  // namespace
