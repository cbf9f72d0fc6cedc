// The calendar's automatic opening in the play scene built from the shipped content: on the
// first home screen after start-up while a day waits, never a second time on a day a reward was
// claimed (even with an earlier day still missed), never on later home screens of the same run,
// and no more once the week is over; the back key closes it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../flow/RoadScene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFind.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/shell/MainMenu.h"

namespace {

using namespace std::chrono;

class DailyOpeningTest : public flow_test::RoadTest {
 protected:
  void TearDown() override {
    WorldTimeAPI::Reset();
    RoadTest::TearDown();
  }
  // A fresh start of the game on that day of 2025, up to its first home screen. The clock is the
  // run's own (kept across scenes), set as if the service had answered (or not).
  void StartOn(int dayOfYear, bool loaded = true) {
    WorldTimeAPI* clock = WorldTimeAPI::Find();
    if (!clock) clock = engine.CreateGameObject("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
    clock->IsTimeLodaed = loaded;
    clock->_currentDateTime = local_days{2025y / 1 / 1} + days{dayOfYear - 1} + 12h;
    DynamicValue::openDailyRw = true;
    LoadHome();
  }
  void LoadHome() { LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]"); }
  bool ClaimDay(int day) {
    auto* slot = engine::FindWidget<engine::UIButton>(UIManager::Instance()->transform(),
                                                      "DailyRewardMenu/Panel/Days/day" + std::to_string(day));
    return slot && slot->Click();
  }
};

TEST_F(DailyOpeningTest, OpensOnTheFirstHomeScreenWhileADayWaitsAndNeverTwiceADay) {
  StartOn(100, false);
  EXPECT_TRUE(Current<MainMenu>()) << "no network time: no opening";
  EXPECT_FALSE(SettingsKeys::startDailyRw.Exists());

  StartOn(100);
  ASSERT_TRUE(Current<DailyRewardMenu>());
  EXPECT_EQ(SettingsKeys::startDailyRw.Get(), 100);
  EXPECT_FALSE(DynamicValue::openDailyRw);
  engine.System<engine::InputSystem>().TapKey(engine::KeyCode::Escape);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<MainMenu>()) << "the back key closes the calendar";

  // The next day today's reward is claimed and day 1 left for later: restarted that same day
  // nothing opens by itself, nor on a later home screen of one run.
  StartOn(101);
  ASSERT_TRUE(Current<DailyRewardMenu>());
  ASSERT_TRUE(ClaimDay(2));
  EXPECT_EQ(GameData::userData.petCoin, 10);
  StartOn(101);
  EXPECT_TRUE(Current<MainMenu>());
  SettingsKeys::HasClaimToDay.Delete();
  LoadHome();
  EXPECT_TRUE(Current<MainMenu>()) << "only the first home screen after start-up";

  StartOn(102);
  EXPECT_TRUE(Current<DailyRewardMenu>());
  // The week is over: the opening stops for good.
  StartOn(107);
  EXPECT_TRUE(Current<MainMenu>());
  EXPECT_EQ(SettingsKeys::hasShowDailyRw.Get(), 1);
  StartOn(102);
  EXPECT_TRUE(Current<MainMenu>());
}

}  // namespace
