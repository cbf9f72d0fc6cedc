/*
 * Plays the ads facade against a simulated ad network and checks what a caller gets back, what the
 * player is told and what the two reporting SDKs receive. Tests usually initialise the facade,
 * advance game time until a load finishes, ask for an ad, watch it to its close and then compare
 * flags, callbacks and recorded events. The waits depend on the fixture's delays of 0.1 s to
 * initialise and 0.5 s to load. Recorded events are cleared between loading and showing where
 * exact event lists are compared, because a banner impression is recorded too.
 */
#include "game/services/AdManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/SettingsKeys.h"
#include "game/services/IMediationManager.h"
#include "game/services/ServicesFixture.h"
#include "sdk/AdsListener.h"

using Events = std::vector<std::string>;

namespace {

class AdManagerTest : public ServicesFixture {
 protected:
  // The 0.2 s outlasts the 0.1 s initialisation but ends before a 0.5 s load can finish, so a test
  // continues with the SDK ready and no ad loaded yet.
  void InitAds() {
    facade_->Init();
    Run(0.2f);  // the SDK reports its initialisation
  }
};

TEST_F(AdManagerTest, ARewardedAdPaysItsLatestCallerOnceAndReportsTheShow) {
  SettingsKeys::Mediation_Consent.Set(1);
  InitAds();
  EXPECT_TRUE(ads().consent());

  // This callback belongs to a refused request and must be dropped, not kept for later: paid is
  // still 0 at the end, after another ad has paid out.
  int paid = 0;
  EXPECT_FALSE(facade_->ShowRewardedAd([&](int) { ++paid; }, "Revival")) << "nothing has loaded yet";
  EXPECT_EQ(notices_, Events{"No Ad to load !"});
  EXPECT_FALSE(DynamicValue::isShowingAds);
  EXPECT_TRUE(Analytics().empty());

  // Together with InitAds this makes 0.8 s, past the 0.1 s of initialisation plus 0.5 s of
  // loading.
  Run(0.6f);
  ASSERT_TRUE(facade_->IsLoadedRV());
  ClearEvents();  // the banner's own impression
  int first = 0, second = 0;
  EXPECT_TRUE(facade_->ShowRewardedAd([&](int amount) { first += amount; }, "Revival"));
  EXPECT_TRUE(DynamicValue::isShowingAds);
  // One show sends two analytics events, level first and placement second, but a single
  // attribution event without parameters. The 7 is the level number that the fixture stores in
  // GameData.
  EXPECT_EQ(Analytics(),
            (Events{R"(rewarded_video_show {"level":7})", R"(rewarded_video_show {"placement":"Revival"})"}));
  EXPECT_EQ(Attribution(), Events{"rewarded_video_show {}"});

  // Nothing else is available while it plays: a second request changes nothing.
  int third = 0;
  EXPECT_FALSE(facade_->BuyItemByRewardedAd([&](int amount) { third += amount; }, "Buy_Skill"));
  EXPECT_EQ(notices_.size(), 2u);
  // A later registration before the payout replaces the pending callback: only it is paid.
  facade_->ShowAd(
      "Buy_Skill", nullptr, nullptr, nullptr, [&](int amount) { second += amount; }, 2);
  WatchToTheEnd();
  Run(0.1f);
  // The payout of 1 goes to the callback registered last. The first one was replaced, and the
  // third came with a request that was refused, so neither sees an amount.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 0);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(DynamicValue::isShowingAds) << "cleared when the ad closed";
}

TEST_F(AdManagerTest, InterstitialsReportTheirShowAndReloadAfterClosing) {
  InitAds();
  EXPECT_FALSE(ads().consent()) << "no stored consent reads as none";
  EXPECT_FALSE(facade_->ShowInterstitialAd("end_wave")) << "the first load is still running";
  Run(0.6f);
  ASSERT_TRUE(facade_->IsLoadedInter());
  ClearEvents();

  EXPECT_TRUE(facade_->ShowInterstitialAd("end_wave"));
  EXPECT_TRUE(DynamicValue::isShowingAds);
  EXPECT_EQ(Analytics(), (Events{R"(Interstitial_show {"level":7})", R"(Interstitial_show {"placement":"end_wave"})"}));
  EXPECT_EQ(Attribution(), Events{"Interstitial_show {}"});

  engine.Tick(0.02f);  // the impression arrives with the show
  Events analytics = Analytics();
  // The impression queues up behind the show events, so it sits at index 2 in analytics, after two
  // of them, and at index 1 in attribution, after one.
  ASSERT_EQ(analytics.size(), 3u);
  EXPECT_EQ(
      analytics[2],
      R"(ad_impression {"ad_platform":"house","ad_source":"house","ad_unit_name":"interstitial","currency":"USD",)"
      R"("value":0.004,"placement":"end_wave","country_code":"US","ad_format":"house_interstitial"})");
  Events attribution = Attribution();
  ASSERT_EQ(attribution.size(), 2u);
  EXPECT_EQ(attribution[1],
            R"(ad_revenue {"monetization_network":"house","mediation_network":"house","currency":"USD",)"
            R"("revenue":0.004,"country":"US","ad_unit":"interstitial","ad_type":"house_interstitial",)"
            R"("placement":"end_wave","ecpm_payload":"00000000003d0900"})");

  WatchToTheEnd();
  EXPECT_FALSE(DynamicValue::isShowingAds);
  // WatchToTheEnd stops one 0.02 s tick after the close, far short of the 0.5 s load, so this
  // request has to be refused.
  EXPECT_FALSE(facade_->ShowInterstitialAd("Go_home_screen")) << "the next one is loading";
  Run(0.6f);
  EXPECT_TRUE(facade_->IsLoadedInter()) << "a close starts the next load";
}

TEST_F(AdManagerTest, TestModeAndTheAdsSwitchFollowTheirRules) {
  // Init has not run, so nothing can be loaded; the change to true below comes from the switch
  // alone.
  EXPECT_FALSE(facade_->IsLoadedRV());
  facade_->IsEnableAds = false;
  EXPECT_TRUE(facade_->IsLoadedInter());
  EXPECT_TRUE(facade_->IsLoadedRV()) << "ads switched off read as loaded, ready or not";

  InitAds();
  Run(0.6f);
  EXPECT_FALSE(ads().bannerLoaded()) << "no banner is requested while ads are off";
  EXPECT_FALSE(facade_->ShowBanner());
  EXPECT_FALSE(facade_->ShowInterstitialAd("end_wave"));
  EXPECT_FALSE(ads().screen().visible);

  int paid = 0;
  // The switch holds back banners and interstitials only. A rewarded ad still goes through the
  // whole show and pays when it closes.
  EXPECT_TRUE(facade_->ShowRewardedAd([&](int amount) { paid += amount; }, "UpgradeGun")) << "rewarded ads still play";
  WatchToTheEnd();
  EXPECT_EQ(paid, 1);

  ClearEvents();
  DynamicValue::isTestAds = true;
  paid = 0;
  // In test mode the reward is paid inside the call although the call returns false, so false does
  // not mean that the callback stayed unused. No screen opens and neither SDK hears of it.
  EXPECT_FALSE(facade_->ShowRewardedAd([&](int amount) { paid += amount; }, "UpgradeGun"));
  EXPECT_EQ(paid, 1) << "test mode rewards at once";
  EXPECT_FALSE(ads().screen().visible);
  EXPECT_TRUE(Analytics().empty());
  EXPECT_TRUE(Attribution().empty());

  // Test mode is still on here. The second argument decides the answer, true for 0 and false for
  // 3, and neither call opens a screen.
  EXPECT_TRUE(facade_->ShowAd("anything", 0));
  EXPECT_FALSE(facade_->ShowAd("anything", 3));
  EXPECT_FALSE(ads().screen().visible);
}

TEST_F(AdManagerTest, BannersShowOnceLoadedAndFailedLoadsAreRetried) {
  // Listens to the network directly, so failures are counted independently of how the mediation
  // layer reacts to them.
  struct Counter : sdk::AdsListener {
    int interstitialFailures = 0;
    int bannerFailures = 0;
    void OnInterstitialLoadFailed(const sdk::AdError&) override { ++interstitialFailures; }
    void OnBannerLoadFailed(const sdk::AdError&) override { ++bannerFailures; }
  } counter;
  ads().AddListener(&counter);
  ads().settings().fillRate = 0.f;
  engine::LogCapture log;
  InitAds();
  // Loads fail 0.5 s after they start, and start again 1 s of game time after each failure.
  Run(2.8f);
  // Initialisation ends at 0.1 s, so loads fail at about 0.6 s and 2.1 s. The third starts at 3.1
  // s, just after the 3.0 s that have passed by now, which leaves two failures of each kind.
  EXPECT_EQ(counter.interstitialFailures, 2);
  EXPECT_EQ(counter.bannerFailures, 2);
  EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s"));
  EXPECT_FALSE(mediation_->bannerAdsAvailable);

  ads().settings().fillRate = 1.f;
  // This moves the clock from 3.0 s to 4.6 s. The load that starts at 3.1 s is filled at about 3.6
  // s.
  Run(1.6f);
  EXPECT_TRUE(mediation_->bannerAdsAvailable);
  EXPECT_TRUE(facade_->ShowBanner());
  EXPECT_TRUE(ads().bannerVisible());
  EXPECT_TRUE(facade_->HideBanner());
  EXPECT_FALSE(ads().bannerVisible());
  // The counter is a local of this test while the engine belongs to the fixture and lives longer,
  // so the network must let go of the pointer first.
  ads().RemoveListener(&counter);
}

// Impressions without a network name or a revenue report nothing.
TEST_F(AdManagerTest, ImpressionsWithoutNetworkOrRevenueAreNotReported) {
  struct Case {
    const char* network;
    double revenue;
  };
  // Each row takes away one of the two values and keeps the other, so either one missing is shown
  // to be enough.
  const Case cases[] = {{"", 0.004}, {"house", 0.0}};
  InitAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    ads().settings().networkName = c.network;
    ads().settings().interstitialRevenue = c.revenue;
    Run(0.6f);
    ASSERT_TRUE(facade_->IsLoadedInter());
    ClearEvents();
    facade_->ShowInterstitialAd("end_wave");
    // Watching the ad leaves time for an impression to arrive, and the close starts the load that
    // the next pass waits for.
    WatchToTheEnd();
    EXPECT_EQ(Analytics().size(), 2u) << "only the two show events";
    EXPECT_EQ(Attribution(), Events{"Interstitial_show {}"});
  }
}

TEST_F(AdManagerTest, WithoutAMediationChildAdsAreOffWithAClearError) {
  // This object has no mediation child, unlike the fixture's facade. Init must log an error naming
  // the object, and later requests must return false without touching a mediation layer.
  engine::GameObject* lone = engine.CreateGameObject("LoneAds");
  AdManager* bare = lone->AddComponent<AdManager>();
  engine::LogCapture log;
  bare->Init();
  EXPECT_TRUE(log.Contains("LoneAds"));
  EXPECT_EQ(bare->mediation(), nullptr);
  EXPECT_FALSE(bare->ShowInterstitialAd("end_wave"));
  EXPECT_FALSE(bare->ShowRewardedAd([](int) { ADD_FAILURE() << "no reward without an ad"; }, "Revival"));
  EXPECT_FALSE(bare->ShowBanner());
}

}  // namespace
