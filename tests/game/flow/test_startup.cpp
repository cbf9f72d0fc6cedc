// The start-up scene on the shipped content: the consent popup of a first start, the start-up
// bar into the normal play scene, the ads SDK started only once the player has answered, and the
// analytics services made at boot.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
#include "game/core/AppSettings.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/shell/LoadingManager.h"
#include "sdk/AdsNetwork.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/UrlOpener.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own settings store and fresh user data, then boots the real game on the
// content directory. Tests write the settings they need before Boot, because the start-up reads
// them to decide whether to ask for consent.
class StartupTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    profile = testsupport::UniquePath("flow_startup");
    // The store is process-wide, so one left open by an earlier test is closed before the new one
    // is opened in an emptied directory.
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
    fs::create_directories(profile);
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
    GameData::userData = UserData();
  }
  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    // The store is closed before its directory is removed, since the open database file lies
    // inside it.
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
  }
  // Returns void because the fatal ASSERT macros need it. A failure here ends Boot but not the
  // calling test, which carries on to its next line.
  void Boot() {
    std::string error;
    ASSERT_TRUE(GameBoot::Start(engine, GameBoot::Options{RW_CONTENT_DIR, {}}, error)) << error;
  }
  // Gives null both when no popup exists and when it exists but is hidden, so one comparison
  // answers whether the player sees it.
  PopupGDPR* ShownPopup() {
    PopupGDPR* popup = engine.FindObjectOfType<PopupGDPR>();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }
  sdk::AdsNetwork& Ads() { return engine.System<sdk::AdsNetwork>(); }

  fs::path profile;
};

// One answer to the consent question: the button's name, used as the test's suffix, the value
// expected in the settings, and the consent the ads SDK must end up with.
struct ConsentCase {
  const char* button;
  int stored;
  bool consent;
};

class FirstStartTest : public StartupTest, public ::testing::WithParamInterface<ConsentCase> {};

// Walks a first start in order: the popup appears, nothing moves while it is open, and the answer
// is stored, hides the popup and starts the bar. Advertising starts after that, and the play scene
// opens once the bar has run out.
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
  // The manager already exists behind the popup with its bar hidden. The same pointer is used
  // after the click to see the bar appear.
  LoadingManager* manager = LoadingManager::Instance();
  EXPECT_FALSE(manager->loadingBar->activeSelf());
  // Nothing is started while the question is open.
  Run(2.f);
  EXPECT_FALSE(Ads().initialized());
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);

  engine::UIButton* button = c.stored == PopupGDPR::kAgreed ? popup->btnAgree.Get() : popup->btnNoAgree.Get();
  ASSERT_TRUE(button->Click());
  // Checked without a tick in between, so storing the answer, hiding the popup and showing the bar
  // must happen within the click itself.
  EXPECT_EQ(SettingsKeys::Mediation_Consent.Get(), c.stored);
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_TRUE(manager->loadingBar->activeSelf());
  Run(1.f);
  EXPECT_TRUE(Ads().initialized());  // declining still starts advertising, without consent
  EXPECT_EQ(Ads().consent(), c.consent);
  // With the second already run this makes 5.5 s since the answer, enough for the five-second bar
  // to finish and the scene to change.
  Run(4.5f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
}

// The lambda turns the button name into the test suffix. GoogleTest accepts only letters, digits
// and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Answers, FirstStartTest,
                         ::testing::Values(ConsentCase{"agree", PopupGDPR::kAgreed, true},
                                           ConsentCase{"decline", PopupGDPR::kDeclined, false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(StartupTest, LaterStartsGoStraightToTheBarWhichHalfwayReadsFiftyAndOpensThePlayScene) {
  // A stored 1 means the question has been shown, so the popup is skipped. The consent value of 2
  // counts as no consent, which the last part of the test confirms on the ads SDK.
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
  // The car slides between p1 and p2 in step with the bar, so at half fill its x is their
  // midpoint, while y stays at that of p1.
  EXPECT_NEAR(manager->carAnim->position().x, (manager->p1.x + manager->p2.x) * 0.5f, 1.f);
  EXPECT_FLOAT_EQ(manager->carAnim->position().y, manager->p1.y);
  // The play scene waits for the bar, however early it has loaded.
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);
  // Brings the total to about 5.1 s, just past the end of the bar.
  Run(2.6f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  Run(0.1f);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_FALSE(Ads().consent());
  // The start-up object stays for the app-state notifications; its pictures went with the scene.
  ASSERT_NE(LoadingManager::Instance(), nullptr);
  // The address is compared with the pointer taken before the scene change, which shows that the
  // object was kept and not made anew. This also makes it valid to read the manager's fields on
  // the next line.
  EXPECT_EQ(LoadingManager::Instance(), manager);
  EXPECT_FALSE(manager->imgLoading);
}

TEST_F(StartupTest, ThePrivacyLinkOpensTheSetAddressAndNothingWithoutOne) {
  Boot();
  Run(0.1f);
  PopupGDPR* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  // Held by reference, so addresses opened later show up in it without asking the system again.
  const auto& opened = engine.System<sdk::UrlOpener>().opened();
  ASSERT_FALSE(StaticValue::URL_Privacy_Policy.empty());  // a default address comes from the settings
  StaticValue::URL_Privacy_Policy = "https://example.org/privacy";
  EXPECT_TRUE(popup->btnPrivacyPolicy->Click());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), "https://example.org/privacy");

  engine::LogCapture log;
  StaticValue::URL_Privacy_Policy.clear();
  // Called directly instead of through the button, because the handler's own result tells whether
  // an address was opened. The count staying at 1 confirms that nothing was.
  EXPECT_FALSE(popup->OnclickPrivacyPolicy());
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log.Contains("no privacy policy address"));
  // The popup is still up: the link answers nothing.
  EXPECT_NE(ShownPopup(), nullptr);
}

TEST_F(StartupTest, AnalyticsServicesAreMadeAtBootAndKeptAnUnavailableCheckIsLoggedAndTheGameGoesOn) {
  SettingsKeys::showGDPR.Set(1);
  // Set before Boot because the dependency check runs during start-up. The log capture is also
  // made first so that it hears the error.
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
  // The same object is found after the change to the play scene, so the services outlive the
  // start-up scene even when the check failed.
  EXPECT_EQ(engine.FindObjectOfType<GameServices>(), services);
}

TEST_F(StartupTest, AnAvailableAnalyticsCheckMakesTheServicesReady) {
  SettingsKeys::showGDPR.Set(1);
  Boot();
  Run(0.2f);
  GameServices* services = engine.FindObjectOfType<GameServices>();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->AnalyticsReady());
  // Once ready, the services hold the engine's own sink and not a copy of it.
  EXPECT_EQ(services->analyticsApp, &engine.System<sdk::AnalyticsSink>());
}

}  // namespace

namespace {

// App-open advertisements through the real start-up, on a later start (no popup).
class AppOpenTest : public StartupTest {
 protected:
  // The base set-up runs first because it opens the store these two settings are written to.
  void SetUp() override {
    StartupTest::SetUp();
    SettingsKeys::showGDPR.Set(1);
    SettingsKeys::isShowTutorialStartGame.Set();
  }
  // Ticks until the condition holds or the time is used up, and tests the condition before each
  // tick, so one that already holds costs no time. HoldGameUnderAd runs ahead of each tick to keep
  // the game held while an ad is up. At 3 s the limit is about 150 ticks.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      if (done()) return true;
      sdk::HoldGameUnderAd(engine);
      engine.Tick(0.02f);
    }
    return done();
  }
  bool AppOpenOnScreen() { return Ads().screen().visible && Ads().screen().kind == sdk::AdKind::AppOpen; }
  // An ad cannot be closed as soon as it appears, so this waits up to 5 s for the close button.
  // The short run afterwards gives the closing callbacks time to arrive.
  void CloseAd() {
    ASSERT_TRUE(RunUntil([&] { return Ads().screen().canClose; }, 5.f));
    ASSERT_TRUE(Ads().PressClose());
    Run(0.1f);
  }
  // Time passes after each of the two switches, so the game sees a real trip to the background and
  // back.
  void ReturnToForeground() {
    Ads().SetApplicationForeground(false);
    Run(0.1f);
    Ads().SetApplicationForeground(true);
    Run(0.1f);
  }
  // Replaces the whole table of fill rates, so rates from an earlier call do not linger. In these
  // tests 0 makes a tier fail to load and 1 makes it fill.
  void SetFill(float tier1, float tier2, float tier3) {
    const AppSettings& units = AppSettings::Current();
    Ads().settings().unitFillRates = {
        {units.appOpenTier1, tier1}, {units.appOpenTier2, tier2}, {units.appOpenTier3, tier3}};
  }
};

TEST_F(AppOpenTest, TheFirstAdShowsAtOnceLaterOnesWaitForAReturnAndAReturnDuringOneDoesNothing) {
  Boot();
  AppOpenAdManager* manager = AppOpenAdManager::Instance();
  // Ad network start-up and one load: it shows over the start-up bar, which holds meanwhile.
  ASSERT_TRUE(RunUntil([&] { return AppOpenOnScreen(); }, 3.f));
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kStartupScene);
  Run(0.1f);
  EXPECT_TRUE(manager->isFirstShow);
  EXPECT_TRUE(manager->isShowingAd);
  // Remembers which ad is held, to show that a return during it keeps that ad and that the load
  // after closing brings a different one.
  const auto shown = manager->_appOpenAd;
  ReturnToForeground();
  EXPECT_TRUE(AppOpenOnScreen());
  EXPECT_EQ(manager->_appOpenAd, shown);  // nothing destroyed, nothing requested
  EXPECT_FALSE(manager->isRequesting);

  CloseAd();
  EXPECT_FALSE(manager->isShowingAd);
  EXPECT_TRUE(manager->isRequesting);  // the next one loads at once
  ASSERT_TRUE(RunUntil([&] { return manager->IsAdAvailable() && !manager->isRequesting; }, 2.f));
  EXPECT_NE(manager->_appOpenAd, shown);
  // Long enough for the bar to finish and the play scene to open, while the loaded ad must still
  // not show by itself.
  Run(6.f);
  EXPECT_FALSE(Ads().screen().visible);  // held for the next return
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  ReturnToForeground();
  EXPECT_TRUE(AppOpenOnScreen());
}

TEST_F(AppOpenTest, ThreeFailedTiersEndTheChainAndTheNextRequestStartsAtTierOneAndWaitsForAReturn) {
  Boot();
  AppOpenAdManager* manager = AppOpenAdManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return AppOpenOnScreen(); }, 3.f));
  // Set while the first ad is still up, because closing it starts the next load at once and that
  // load has to fail on all three tiers.
  SetFill(0.f, 0.f, 0.f);
  engine::LogCapture log;
  CloseAd();
  ASSERT_TRUE(RunUntil([&] { return !manager->isRequesting; }, 5.f));
  EXPECT_FALSE(manager->IsAdAvailable());
  EXPECT_EQ(manager->tierIndex, 1);
  for (int tier = 1; tier <= 3; ++tier) EXPECT_TRUE(log.Contains("(tier " + std::to_string(tier) + ")")) << tier;

  // Nothing held, no chain: a return starts one, from tier 1; tier 2 fills and the ad waits.
  SetFill(0.f, 1.f, 0.f);
  ReturnToForeground();
  EXPECT_TRUE(manager->isRequesting);
  EXPECT_EQ(manager->tierIndex, 1);
  ASSERT_TRUE(RunUntil([&] { return manager->IsAdAvailable(); }, 5.f));
  // The response info names the ad unit that filled the request, which proves that tier 1 failed
  // and tier 2 answered.
  EXPECT_NE(Ads().AppOpenResponseInfo(manager->_appOpenAd).find(AppSettings::Current().appOpenTier2),
            std::string::npos);
  EXPECT_EQ(manager->tierIndex, 1);
  Run(1.f);
  EXPECT_FALSE(Ads().screen().visible);
  ReturnToForeground();
  EXPECT_TRUE(AppOpenOnScreen());
}

TEST_F(AppOpenTest, TheStricterShowNeedsAFreshAdTheTutorialSeenAndNoOtherAdUp) {
  SetFill(0.f, 0.f, 0.f);  // nothing shows by itself
  Boot();
  AppOpenAdManager* manager = AppOpenAdManager::Instance();
  // Lets the start-up's own requests fail before the rates are raised, so the ad used below comes
  // from the explicit LoadAd.
  Run(3.f);
  SetFill(1.f, 1.f, 1.f);
  // Marks the automatic first show as used up. Otherwise the ad would appear as soon as it had
  // loaded and the blocked attempts would prove nothing.
  manager->isFirstShow = true;
  manager->LoadAd();
  ASSERT_TRUE(RunUntil([&] { return manager->IsAdAvailable(); }, 3.f));

  // Three attempts follow, each with one condition broken and put right again: another ad showing,
  // the tutorial not seen, the ad expired. One check afterwards covers them together, since a
  // single success would leave an ad on screen.
  DynamicValue::isShowingAds = true;
  manager->ShowAd();
  DynamicValue::isShowingAds = false;
  SettingsKeys::isShowTutorialStartGame.Delete();
  manager->ShowAd();
  SettingsKeys::isShowTutorialStartGame.Set();
  const double expiry = manager->_expireTime;
  // An expiry time equal to the present already counts as expired.
  manager->_expireTime = engine.realtimeSinceStartup();
  manager->ShowAd();
  Run(0.1f);
  EXPECT_FALSE(Ads().screen().visible);

  manager->_expireTime = expiry;
  manager->ShowAd();
  Run(0.1f);
  EXPECT_TRUE(AppOpenOnScreen());
}

}  // namespace

namespace {

TEST_F(StartupTest, TheAdInspectorReportsAnErrorUntilTheAdNetworkIsUp) {
  SettingsKeys::showGDPR.Set(1);
  Boot();
  engine.Tick(0.02f);
  AdNetworkController* controller = engine.FindObjectOfType<AdNetworkController>();
  ASSERT_NE(controller, nullptr);
  engine::LogCapture log;
  // One tick after boot the network is not up yet, so the inspector reports an error. After
  // another second the same call opens it and its closing is logged. Both results arrive with the
  // tick after the call.
  controller->OpenAdInspector();
  engine.Tick(0.02f);
  EXPECT_TRUE(log.Contains("ad inspector error"));
  Run(1.f);
  ASSERT_TRUE(Ads().adNetworkInitialized());
  controller->OpenAdInspector();
  engine.Tick(0.02f);
  EXPECT_TRUE(log.Contains("ad inspector closed"));
}

}  // namespace
