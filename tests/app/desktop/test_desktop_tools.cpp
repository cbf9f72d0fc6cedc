// The desktop developer panel acting through the game's ToolGame against a real player record and
// bus: level jumps that refuse bad entries, coin changes that every coin label hears about, and
// ads switched off.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameTest.h"
#include "app/desktop/DevPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UIInputField.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/util/ToolGame.h"

namespace desktop {
namespace {

// Kept at namespace scope because the listener is registered as a plain function and has no object
// to count in; SetUp zeroes it for each test.
int coinEvents = 0;
void CountCoinEvent(engine::Component*, void*) { ++coinEvents; }

class DesktopToolGame : public testsupport::GameTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X's in place, so the template has to be a writable string, and
    // afterwards it holds the directory's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "rw-desk-tool-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    profile_ = pattern;
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile_ / "prefs.sqlite"));
    // The record is a global shared between tests, so it is rebuilt here; level 3 and 500 coins
    // are the baseline the tests below compare against.
    GameData::userData = UserData{};
    GameData::userData.curentLevelNum = 3;
    GameData::userData.coin = 500;
    coinEvents = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_COIN, EventListener::FromFunction(&CountCoinEvent));
    engine::GameObject* panel = engine.CreateGameObject("ToolGame");
    tool_ = panel->AddComponent<ToolGame>();
    tool_->inputLevel = panel->AddComponent<engine::UIInputField>();
  }
  void TearDown() override {
    EventDispatcher::Reset();
    AdManager::Reset();
    // The store's file lies inside the profile directory, so it is closed before the directory is
    // removed.
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(profile_);
  }

  std::filesystem::path profile_;
  ToolGame* tool_ = nullptr;
};

TEST_F(DesktopToolGame, SelectLevelRefusesWhatIsNotAWholeNumber) {
  // "12abc" and "1.5" begin with valid digits, so accepting a numeric prefix would fail here;
  // "99999999999" is all digits but too large for a 32-bit int.
  for (const char* bad : {"", "   ", "abc", "12abc", "1.5", "99999999999", "--2"}) {
    EXPECT_FALSE(DevPanel::SelectLevel(*tool_, bad)) << "'" << bad << "'";
    EXPECT_NE(tool_->message().find("inputLevel"), std::string::npos) << tool_->message();
    EXPECT_EQ(GameData::userData.curentLevelNum, 3) << "'" << bad << "'";
  }
  // A refused entry must write nothing to the store either, neither the tutorial mark nor the
  // record.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingsKeys::isShowTutorialStartGame.key));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingsKeys::userdata));
}

TEST_F(DesktopToolGame, SelectLevelStoresTheLevelAndMarksTheTutorialDone) {
  // No level is running here: the level is kept for the next game, and the panel says so.
  EXPECT_FALSE(DevPanel::SelectLevel(*tool_, " +12 "));
  // The field keeps the text exactly as typed; the spaces and plus sign are dropped only in
  // reading it as 12.
  EXPECT_EQ(tool_->inputLevel->text(), " +12 ");
  EXPECT_EQ(GameData::userData.curentLevelNum, 12);
  EXPECT_NE(tool_->message().find("level 12 stored"), std::string::npos) << tool_->message();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsKeys::isShowTutorialStartGame.key), 1);
  EXPECT_NE(engine::PlayerPrefs::GetString(SettingsKeys::userdata).find("12"), std::string::npos);
}

TEST_F(DesktopToolGame, CoinButtonsChangeTheRecordAndTellTheBus) {
  // Gold moves in steps of 1000: 500 becomes 1500, then 500, and the second subtraction would give
  // -500 but stops at 0.
  tool_->PlusGold();
  EXPECT_EQ(GameData::userData.coin, 1500);
  tool_->MinusGold();
  tool_->MinusGold();
  EXPECT_EQ(GameData::userData.coin, 0);  // the record's own rule: never below zero
  tool_->PlusCat();
  EXPECT_EQ(GameData::userData.petCoin, 1000);
  tool_->MinusCat();
  EXPECT_EQ(GameData::userData.petCoin, 0);
  // Three gold changes and two cat changes: both currencies raise CHANGE_COIN, and so does the
  // subtraction that was cut short at zero.
  EXPECT_EQ(coinEvents, 5);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(SettingsKeys::userdata));
}

TEST_F(DesktopToolGame, RemoveAdsSwitchesAdsOffAndRewardsAtOnce) {
  tool_->RemoveAds();
  EXPECT_FALSE(AdManager::Instance()->IsEnableAds);
  EXPECT_TRUE(DynamicValue::isTestAds);
}

}  // namespace
}  // namespace desktop
