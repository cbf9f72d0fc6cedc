// The upgrade menu inside the play scene as the game builds it: the pause screen's upgrade button
// ends the run, and the reloaded home screen comes up with the upgrade menu on top; what is
// bought there reaches the train in the scene.

#include <gtest/gtest.h>

#include "../shell/RoadWithAds.h"
#include "../shell/ShellTestKit.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/StaticValue.h"
#include "game/flow/RoadScene.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"

namespace {

using flow_test::Wave;

class UpgradeInSceneTest : public shell_test::RoadWithAdsTest {};

TEST_F(UpgradeInSceneTest, PauseUpgradeReloadsHomeOnTheUpgradeMenuAndTheTrainTakesWhatWasBought) {
  LoadPlayScene(3, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  ASSERT_TRUE(Current<MainMenu>());
  EXPECT_EQ(SettingsKeys::TutorialUpgradeKey.Get(), -1);  // due from level 3 on
  SettingsKeys::TutorialUpgradeKey.Set(1);
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  UIManager::Instance()->Show<PauseMenu>(true, false);
  ASSERT_TRUE(Press("PauseMenu/Panel/btnUpgrade"));
  ASSERT_GE(TickUntil([&] { return Current<UpgradeMenu>(); }, 20.f), 0.f);
  EXPECT_FALSE(DynamicValue::openUpgrade);

  GameManager* home = GameManager::Instance();
  ASSERT_NE(home, nullptr);
  GameData::userData.coin = 1000;
  EventDispatcher::Instance()->PostEvent(EventID::CHANGE_COIN, engine::Ref<engine::Component>(home));
  ASSERT_TRUE(Press("UpgradeMenu/Panel/TrainPage/btnUpgradeHP"));
  EXPECT_EQ(home->trainBase->maxHp, StaticValue::CongThucHpCar(1));
  ASSERT_TRUE(Press("UpgradeMenu/Panel/btnBack"));
  ASSERT_GE(TickUntil([&] { return Current<MainMenu>(); }, 2.f), 0.f);
  EXPECT_EQ(home->trainBase->maxHp, StaticValue::CongThucHpCar(1));
  EXPECT_EQ(GameData::userData.coin, 1000 - 86);
}

}  // namespace
