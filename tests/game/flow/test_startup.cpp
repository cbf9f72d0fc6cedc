// The start-up scene on the shipped content: the consent popup of a first start, the start-up
// bar into the normal play scene, the ads SDK started only once the player has answered, and the
// analytics services made at boot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/services/GameServices.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/shell/LoadingManager.h"
#include "sdk/AdsNetwork.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/UrlOpener.h"

namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile = fs::path(RW_TEST_BINARY_DIR) /
              ("flow_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
    fs::create_directories(profile);
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
    GameData::userData = UserData();
    flow_test::ResetRunState();
  }
  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    flow_test::ResetRunState();
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
  }
  void Boot() {
    std::string error;
    ASSERT_TRUE(GameBoot::Start(engine, GameBoot::Options{RW_CONTENT_DIR, {}}, error)) << error;
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
  }
  PopupGDPR* ShownPopup() {
    PopupGDPR* popup = engine.FindObjectOfType<PopupGDPR>();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }
  sdk::AdsNetwork& Ads() { return engine.System<sdk::AdsNetwork>(); }

  engine::Engine engine;
  fs::path profile;
};

struct ConsentCase {
  const char* button;
  int stored;
  bool consent;
};

class FirstStartTest : public StartupTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(FirstStartTest, AsksOnceStoresTheAnswerAndOnlyThenStartsAdvertising) {
  const ConsentCase& c = GetParam();
  Boot();
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);
  PopupGDPR* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // Stored before any answer, so a game closed on the popup never asks again.
  EXPECT_EQ(SettingsKeys::showGDPR.Get(), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Mediation_Consent"));
  LoadingManager* manager = LoadingManager::Instance();
  EXPECT_FALSE(manager->loadingBar->activeSelf());
  // Nothing is started while the question is open.
  Run(2.f);
  EXPECT_FALSE(Ads().initialized());
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);

  engine::UIButton* button = c.stored == PopupGDPR::kAgreed ? popup->btnAgree.Get() : popup->btnNoAgree.Get();
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(SettingsKeys::Mediation_Consent.Get(), c.stored);
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_TRUE(manager->loadingBar->activeSelf());
  Run(1.f);
  EXPECT_TRUE(Ads().initialized());  // declining still starts advertising, without consent
  EXPECT_EQ(Ads().consent(), c.consent);
  Run(4.5f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStartTest,
                         ::testing::Values(ConsentCase{"agree", PopupGDPR::kAgreed, true},
                                           ConsentCase{"decline", PopupGDPR::kDeclined, false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(StartupTest, LaterStartsGoStraightToTheBarWhichHalfwayReadsFiftyAndOpensThePlayScene) {
  SettingsKeys::showGDPR.Set(1);
  SettingsKeys::Mediation_Consent.Set(2);
  SettingsKeys::isShowTutorialStartGame.Set();
  Boot();
  engine.Tick(0.02f);
  EXPECT_EQ(ShownPopup(), nullptr);
  LoadingManager* manager = LoadingManager::Instance();
  ASSERT_TRUE(manager->initialized());
  EXPECT_TRUE(manager->loadingBar->activeSelf());
  EXPECT_TRUE(DynamicValue::openDailyRw);
  // The five-second bar: half of it after 2.5 s.
  for (int i = 0; i < 400 && manager->imgLoading->fillAmount() < 0.4999f; ++i) engine.Tick(0.02f);
  EXPECT_NEAR(manager->imgLoading->fillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(engine.time(), 2.5f, 0.05f);
  EXPECT_EQ(manager->percentLoaded->text, "50 %");
  EXPECT_NEAR(manager->carAnim->position().x, (manager->p1.x + manager->p2.x) * 0.5f, 1.f);
  EXPECT_FLOAT_EQ(manager->carAnim->position().y, manager->p1.y);
  // The play scene waits for the bar, however early it has loaded.
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);
  Run(2.6f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  Run(0.1f);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_FALSE(Ads().consent());
  // The start-up object stays for the app-state notifications; its pictures went with the scene.
  ASSERT_NE(LoadingManager::Instance(), nullptr);
  EXPECT_EQ(LoadingManager::Instance(), manager);
  EXPECT_FALSE(manager->imgLoading);
}

TEST_F(StartupTest, ThePrivacyLinkOpensTheSetAddressAndNothingWithoutOne) {
  Boot();
  Run(0.1f);
  PopupGDPR* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  const auto& opened = engine.System<sdk::UrlOpener>().opened();
  ASSERT_FALSE(StaticValue::URL_Privacy_Policy.empty());  // a default address comes from the settings
  StaticValue::URL_Privacy_Policy = "https://example.org/privacy";
  EXPECT_TRUE(popup->btnPrivacyPolicy->Click());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), "https://example.org/privacy");

  engine::LogCapture log;
  StaticValue::URL_Privacy_Policy.clear();
  EXPECT_FALSE(popup->OnclickPrivacyPolicy());
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log.Contains("no privacy policy address"));
  // The popup is still up: the link answers nothing.
  EXPECT_NE(ShownPopup(), nullptr);
}

TEST_F(StartupTest, AnalyticsServicesAreMadeAtBootAndKeptAnUnavailableCheckIsLoggedAndTheGameGoesOn) {
  SettingsKeys::showGDPR.Set(1);
  engine.System<sdk::AnalyticsSink>().SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
  engine::LogCapture log;
  Boot();
  Run(0.2f);
  GameServices* services = engine.FindObjectOfType<GameServices>();
  ASSERT_NE(services, nullptr);
  EXPECT_FALSE(services->AnalyticsReady());
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies"));
  EXPECT_GE(log.count(engine::LogLevel::Error), 1);
  Run(5.5f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  EXPECT_EQ(engine.FindObjectOfType<GameServices>(), services);
}

TEST_F(StartupTest, AnAvailableAnalyticsCheckMakesTheServicesReady) {
  SettingsKeys::showGDPR.Set(1);
  Boot();
  Run(0.2f);
  GameServices* services = engine.FindObjectOfType<GameServices>();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->AnalyticsReady());
  EXPECT_EQ(services->analyticsApp, &engine.System<sdk::AnalyticsSink>());
}

}  // namespace
