// The shell screens inside the play scene as the game builds it, driven by button paths as the
// bot presses them: the home screen's settings and back key, and a won level 5 through unlock
// progress and the gun reward to level 6.

#include <gtest/gtest.h>

#include "RoadWithAds.h"
#include "ShellTestKit.h"
#include "engine/core/Application.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/flow/RoadScene.h"
#include "game/ui/progression/ProgessMenu.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/ui/shell/WinMenu.h"

namespace {

using flow_test::Wave;

class ShellInSceneTest : public shell_test::RoadWithAdsTest {};

TEST_F(ShellInSceneTest, HomeScreenOpensSettingsAndTheBackKeyReturns) {
  LoadPlayScene(3, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  ASSERT_TRUE(Current<MainMenu>());
  ASSERT_TRUE(Press("MainMenu/btnSetting"));
  ASSERT_TRUE(Current<SettingMenu>());
  EXPECT_EQ(engine.timeScale(), 0.f);
  auto& input = engine.System<engine::InputSystem>();
  input.TapKey(engine::KeyCode::Escape);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<MainMenu>());
  EXPECT_EQ(engine.timeScale(), 1.f);

  ASSERT_TRUE(Press("MainMenu/btnPlay"));
  EXPECT_TRUE(Current<SelectAbilityMenu>());
}

TEST_F(ShellInSceneTest, TheHomeScreenHasAQuitButtonOnDesktopOnly) {
  struct Case {
    const char* platform;
    bool shown;
  };
  for (const Case c : {Case{"desktop", true}, Case{"headless", false}}) {
    engine::Application::SetPlatform(c.platform);
    engine::Application::ClearQuitRequest();
    LoadPlayScene(3, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
    ASSERT_TRUE(Current<MainMenu>());
    engine::UIButton* quit = engine::FindWidget<engine::UIButton>(UIManager::Instance()->transform(), "MainMenu/btnQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->gameObject()->activeInHierarchy(), c.shown) << c.platform;
    if (c.shown) {
      EXPECT_TRUE(quit->Click());
      EXPECT_TRUE(engine::Application::quitRequested());
    }
  }
  engine::Application::SetPlatform("headless");
  engine::Application::ClearQuitRequest();
}

TEST_F(ShellInSceneTest, WinningLevelFiveLeadsThroughTheGunRewardToLevelSix) {
  LoadPlayScene(5, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  ASSERT_TRUE(Current<MainMenu>());
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  Run(1.f);
  KillEnemies(1);
  ASSERT_GE(TickUntil([&] { return Current<WinMenu>(); }, 10.f), 0.f);
  EXPECT_EQ(GameData::userData.curentLevelNum, 6);

  mediation->interstitials.clear();
  ASSERT_TRUE(Press("WinMenu/btnNext"));
  ASSERT_TRUE(Current<ProgessMenu>());
  ASSERT_GE(TickUntil([&] { return Current<RewardMenu>(); }, 2.f), 0.9f);
  EXPECT_EQ(UIManager::Instance()->CurrentView<RewardMenu>()->m_rewardType, RewardType::gun2);

  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  EXPECT_EQ(mediation->interstitials, std::vector<std::string>{"Claim_Gun2"});
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kLoadingScene; }, 1.f), 0.f);
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 5.f), 0.f);
  engine.Tick(0.02f);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->State, GameState::StartGame);
  EXPECT_EQ(GameData::userData.curentLevelNum, 6);
  EXPECT_TRUE(Current<MainMenu>());
}

}  // namespace
