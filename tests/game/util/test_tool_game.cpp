// The developer panel built in the play scene's tool box: its buttons jump levels, refuse bad
// entries without touching the record, change the balances through the record's own rules and
// switch ads off so rewards pay without an advertisement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/ShellTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/UIFind.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/shell/PopUpNoticeNew.h"
#include "game/util/ToolGame.h"

namespace {

int coinEvents = 0;
void CountCoinEvent(engine::Component*, void*) { ++coinEvents; }

class ToolGameTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    BuildUi();
    EnsureLoadingSceneRegistered();
    GameData::userData.curentLevelNum = 3;
    GameData::userData.coin = 400;
    coinEvents = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_COIN, EventListener::FromFunction(&CountCoinEvent));
    ui->ShowAndHideTool();
    tool = ToolGame::Find();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->inputLevel);
  }

  void Type(const std::string& entry) { tool->inputLevel->SetText(entry); }

  ToolGame* tool = nullptr;
};

TEST_F(ToolGameTest, SelectLevelStoresTheNumberAndGoesToTheNextLevel) {
  ASSERT_TRUE(Visible("ToolBox/ToolGame"));
  Type(" 12 ");
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnSelectLevel"));
  EXPECT_EQ(GameData::userData.curentLevelNum, 12);
  EXPECT_NE(engine::PlayerPrefs::GetString(SettingsKeys::userdata).find("\"curentLevelNum\":12"), std::string::npos);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsKeys::isShowTutorialStartGame.key), 1);
  ExpectLoadQueued();
  EXPECT_NE(tool->message().find("level 12"), std::string::npos) << tool->message();
}

TEST_F(ToolGameTest, SelectLevelRefusesWhatIsNotAWholeNumber) {
  for (const char* bad : {"", "   ", "abc", "12abc", "1.5", "99999999999", "--2", "0", "-3"}) {
    engine::LogCapture log;
    Type(bad);
    ASSERT_TRUE(Press("ToolBox/ToolGame/btnSelectLevel")) << "'" << bad << "'";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "'" << bad << "'";
    EXPECT_EQ(GameData::userData.curentLevelNum, 3) << "'" << bad << "'";
    // The developer sees why, on the notice overlay and on the panel.
    ASSERT_TRUE(ui->popUpNoticeNew->gameObject()->activeSelf()) << "'" << bad << "'";
    EXPECT_NE(ui->popUpNoticeNew->textCotain->text.find("inputLevel"), std::string::npos);
    EXPECT_EQ(tool->messageTxt->text, tool->message());
    ui->popUpNoticeNew->gameObject()->SetActive(false);
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingsKeys::isShowTutorialStartGame.key));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingsKeys::userdata));
  EXPECT_FALSE(engine.scenes().loading());
}

TEST_F(ToolGameTest, CoinButtonsFollowTheRecordAndTellTheBus) {
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnMinusGold"));
  EXPECT_EQ(GameData::userData.coin, 0);  // below 1000: the record never goes under zero
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnPlusGold"));
  EXPECT_EQ(GameData::userData.coin, 1000);
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnPlusCat"));
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnPlusCat"));
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnMinusCat"));
  EXPECT_EQ(GameData::userData.petCoin, 1000);
  EXPECT_EQ(coinEvents, 5);
  EXPECT_NE(engine::PlayerPrefs::GetString(SettingsKeys::userdata).find("\"coin\":1000"), std::string::npos);
  // The panel keeps working after being hidden and shown again.
  ui->ShowAndHideTool();
  ui->ShowAndHideTool();
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnPlusGold"));
  EXPECT_EQ(GameData::userData.coin, 2000);
}

TEST_F(ToolGameTest, RemoveAdsPaysRewardsWithoutAnAdvertisement) {
  ASSERT_TRUE(Press("ToolBox/ToolGame/btnRemoveAds"));
  EXPECT_FALSE(ads->IsEnableAds);
  EXPECT_TRUE(DynamicValue::isTestAds);
  bool paid = false;
  ads->ShowRewardedAd([&](int) { paid = true; }, "test");
  Run(0.1f);
  EXPECT_TRUE(paid);
  EXPECT_TRUE(mediation->rewarded.empty());
  EXPECT_FALSE(ads->ShowInterstitialAd("test"));
  EXPECT_TRUE(mediation->interstitials.empty());
}

}  // namespace
