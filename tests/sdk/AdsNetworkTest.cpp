#include "sdk/AdsNetwork.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "sdk/AdsListener.h"

using sdk::AdKind;
using sdk::AdsNetwork;

namespace {

// Writes every notification as one word, in arrival order.
class Recorder : public sdk::AdsListener {
 public:
  std::vector<std::string> events;
  std::vector<sdk::ImpressionData> impressions;
  std::vector<sdk::RewardPlacement> rewards;
  bool onMainThread = true;

  void Hear(std::string e) {
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread_;
    events.push_back(std::move(e));
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  void OnInitializationCompleted() override { Hear("init"); }
  void OnImpressionDataReady(const sdk::ImpressionData& d) override {
    impressions.push_back(d);
    Hear("impression");
  }
  void OnBannerLoaded() override { Hear("banner_loaded"); }
  void OnBannerLoadFailed(const sdk::AdError&) override { Hear("banner_load_failed"); }
  void OnInterstitialReady() override { Hear("inter_ready"); }
  void OnInterstitialLoadFailed(const sdk::AdError&) override { Hear("inter_load_failed"); }
  void OnInterstitialOpened() override { Hear("inter_opened"); }
  void OnInterstitialShowSucceeded() override { Hear("inter_show_succeeded"); }
  void OnInterstitialShowFailed(const sdk::AdError&) override { Hear("inter_show_failed"); }
  void OnInterstitialClosed() override { Hear("inter_closed"); }
  void OnRewardedOpened() override { Hear("rv_opened"); }
  void OnRewardedStarted() override { Hear("rv_started"); }
  void OnRewardedEnded() override { Hear("rv_ended"); }
  void OnRewardedShowFailed(const sdk::AdError&) override { Hear("rv_show_failed"); }
  void OnRewardedLoadFailed(const sdk::AdError&) override { Hear("rv_load_failed"); }
  void OnRewardedAvailabilityChanged(bool a) override { Hear(a ? "rv_available" : "rv_unavailable"); }
  void OnRewardedRewarded(const sdk::RewardPlacement& p) override {
    rewards.push_back(p);
    Hear("rv_rewarded");
  }
  void OnRewardedClosed() override { Hear("rv_closed"); }

 private:
  std::thread::id mainThread_ = std::this_thread::get_id();
};

class AdsNetworkTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ads_.settings().initDelaySeconds = 0.1f;
    ads_.settings().loadDelaySeconds = 1.f;
    ads_.settings().rewardedSeconds = 2.f;
    ads_.settings().interstitialSeconds = 1.f;
    ads_.AddListener(&recorder_);
  }
  void TearDown() override { ads_.RemoveListener(&recorder_); }

  void InitAll() {
    ads_.Init("app-key", {AdKind::Rewarded, AdKind::Interstitial, AdKind::Banner});
    Run(0.2f);
  }

  AdsNetwork& ads_ = engine.System<AdsNetwork>();
  Recorder recorder_;
};

TEST_F(AdsNetworkTest, ARewardedAdPaysOnceOnCloseAfterItsCountdownAndNotBeforeItLoaded) {
  InitAll();
  ASSERT_EQ(recorder_.Count("init"), 1);
  EXPECT_FALSE(ads_.IsRewardedAvailable());
  ads_.ShowRewarded("Revival");
  EXPECT_TRUE(recorder_.events.back() == "init") << "nothing is delivered outside a tick";
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("rv_show_failed"), 1);
  EXPECT_FALSE(ads_.screen().visible);

  Run(1.f);
  ASSERT_TRUE(ads_.IsRewardedAvailable());
  EXPECT_EQ(recorder_.Count("rv_available"), 1);

  engine.SetTimeScale(0.f);  // a modal screen froze the game; the ad still counts down
  ads_.ShowRewarded("Revival");
  engine.Tick(0.02f);
  EXPECT_TRUE(ads_.screen().visible);
  EXPECT_EQ(ads_.screen().kind, AdKind::Rewarded);
  EXPECT_EQ(ads_.screen().placement, "Revival");
  EXPECT_FALSE(ads_.IsRewardedAvailable());
  EXPECT_FALSE(ads_.PressClose()) << "the countdown has not run out";
  Run(1.f);
  EXPECT_FALSE(ads_.screen().canClose);
  EXPECT_NEAR(ads_.screen().secondsLeft, 0.98f, 0.03f);
  Run(1.f);
  EXPECT_TRUE(ads_.screen().canClose);
  EXPECT_EQ(recorder_.Count("rv_rewarded"), 0) << "the reward comes with the close";

  ASSERT_TRUE(ads_.PressClose());
  EXPECT_FALSE(ads_.PressClose());
  EXPECT_FALSE(ads_.screen().visible);
  EXPECT_EQ(recorder_.Count("rv_rewarded"), 0);
  Run(0.1f);
  EXPECT_EQ(recorder_.Count("rv_rewarded"), 1);
  ASSERT_EQ(recorder_.rewards.size(), 1u);
  EXPECT_EQ(recorder_.rewards[0].placementName, "Revival");
  EXPECT_EQ(recorder_.rewards[0].rewardAmount, 1);
  EXPECT_TRUE(recorder_.onMainThread);

  std::vector<std::string> expected = {"rv_unavailable", "rv_opened",   "rv_started", "impression",
                                       "rv_ended",       "rv_rewarded", "rv_closed"};
  auto from = std::find(recorder_.events.begin(), recorder_.events.end(), "rv_unavailable");
  EXPECT_EQ(std::vector<std::string>(from, recorder_.events.end()), expected);
  EXPECT_EQ(recorder_.impressions.back().placement, "Revival");
  EXPECT_EQ(recorder_.impressions.back().adUnit, "rewarded_video");

  Run(1.f);
  EXPECT_TRUE(ads_.IsRewardedAvailable()) << "the network reloads a rewarded ad by itself";
}

TEST_F(AdsNetworkTest, AnInterstitialLoadsShowsReportsItsImpressionAndCloses) {
  ads_.LoadInterstitial();  // before initialisation
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("inter_load_failed"), 1);
  InitAll();
  ads_.LoadInterstitial();
  Run(0.9f);
  EXPECT_FALSE(ads_.IsInterstitialReady());
  Run(0.2f);
  ASSERT_TRUE(ads_.IsInterstitialReady());

  ads_.ShowInterstitial("end_wave");
  ads_.ShowRewarded("Revival");  // a second full-screen ad cannot stack on the first
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("inter_opened"), 1);
  EXPECT_EQ(recorder_.Count("inter_show_succeeded"), 1);
  EXPECT_EQ(recorder_.Count("rv_show_failed"), 1);
  EXPECT_FALSE(ads_.IsInterstitialReady());
  ASSERT_FALSE(recorder_.impressions.empty());
  const sdk::ImpressionData& shown = recorder_.impressions.back();
  EXPECT_EQ(shown.placement, "end_wave");
  EXPECT_EQ(shown.adNetwork, "house");
  ASSERT_TRUE(shown.revenue.has_value());
  EXPECT_GT(*shown.revenue, 0.0);

  Run(1.f);
  ASSERT_TRUE(ads_.PressClose());
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("inter_closed"), 1);
  ads_.ShowInterstitial("end_wave");
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("inter_show_failed"), 1) << "a shown interstitial must be loaded again";
}

TEST_F(AdsNetworkTest, FillRateZeroLeavesEveryUnitUnavailable) {
  ads_.settings().fillRate = 0.f;
  InitAll();
  ads_.LoadInterstitial();
  ads_.LoadBanner(sdk::BannerPosition::Bottom, true);
  int failedAppOpen = 0;
  ads_.LoadAppOpenAd("tier-1", [&](AdsNetwork::AppOpenAdId ad, const sdk::AdError* error) {
    EXPECT_EQ(ad, 0);
    ASSERT_NE(error, nullptr);
    ++failedAppOpen;
  });
  Run(3.f);
  EXPECT_FALSE(ads_.IsInterstitialReady());
  EXPECT_FALSE(ads_.IsRewardedAvailable());
  EXPECT_FALSE(ads_.bannerLoaded());
  EXPECT_FALSE(ads_.bannerVisible());
  EXPECT_EQ(recorder_.Count("inter_load_failed"), 1);
  EXPECT_EQ(recorder_.Count("rv_load_failed"), 1);
  EXPECT_EQ(recorder_.Count("banner_load_failed"), 1);
  EXPECT_EQ(failedAppOpen, 1);
  ads_.ShowRewarded("Revival");
  engine.Tick(0.02f);
  EXPECT_EQ(recorder_.Count("rv_show_failed"), 1);
  EXPECT_EQ(recorder_.Count("rv_rewarded"), 0);
}

TEST_F(AdsNetworkTest, AppOpenAdsFallBackPerUnitAndTheirHandlersMayDestroyThem) {
  ads_.settings().unitFillRates["tier-1"] = 0.f;
  std::vector<std::string> seen;
  AdsNetwork::AppOpenAdId loaded = 0;
  auto load = [&](const std::string& unit) {
    ads_.LoadAppOpenAd(unit, [&, unit](AdsNetwork::AppOpenAdId ad, const sdk::AdError* error) {
      seen.push_back(unit + (error ? " failed" : " loaded"));
      loaded = ad;
    });
  };
  load("tier-1");
  Run(1.1f);
  load("tier-2");
  Run(1.1f);
  ASSERT_EQ(seen, (std::vector<std::string>{"tier-1 failed", "tier-2 loaded"}));
  ASSERT_TRUE(ads_.CanShowAppOpenAd(loaded));

  sdk::AppOpenAdHandlers handlers;
  handlers.onFullScreenContentOpened = [&] { seen.push_back("opened"); };
  handlers.onImpressionRecorded = [&] { seen.push_back("impression"); };
  handlers.onPaid = [&](const sdk::AdValue& v) { seen.push_back("paid " + v.currencyCode); };
  handlers.onFullScreenContentClosed = [&, id = loaded] {
    seen.push_back("closed");
    ads_.DestroyAppOpenAd(id);  // the game destroys the old ad and loads the next from here
  };
  ads_.SetAppOpenAdHandlers(loaded, handlers);
  seen.clear();
  ads_.ShowAppOpenAd(loaded);
  engine.Tick(0.02f);
  EXPECT_EQ(ads_.screen().kind, AdKind::AppOpen);
  EXPECT_FALSE(ads_.CanShowAppOpenAd(loaded)) << "an app-open ad shows once";
  Run(3.f);
  ASSERT_TRUE(ads_.PressClose());
  engine.Tick(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid USD", "closed"}));
  EXPECT_EQ(ads_.AppOpenResponseInfo(loaded), "");
}

TEST_F(AdsNetworkTest, AListenerMayRemoveItselfWhileBeingNotified) {
  struct OneShot : sdk::AdsListener {
    AdsNetwork* ads = nullptr;
    int heard = 0;
    void OnInitializationCompleted() override {
      ++heard;
      ads->RemoveListener(this);
    }
  } oneShot;
  oneShot.ads = &ads_;
  ads_.AddListener(&oneShot);
  ads_.AddListener(&recorder_);  // already there: not added twice
  InitAll();
  EXPECT_EQ(oneShot.heard, 1);
  EXPECT_EQ(recorder_.Count("init"), 1);
}

}  // namespace
