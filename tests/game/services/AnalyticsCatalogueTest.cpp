/*
 * Pins the exact text of analytics events and the way the services object records its dependency
 * check. The first test walks a table: it clears the recorded events, makes one call and compares
 * everything received, in order, so a renamed event or parameter fails here. The second creates a
 * new services object for each status and compares its state before and after the tick that
 * delivers the answer.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameServices.h"
#include "game/services/ServicesFixture.h"

using Events = std::vector<std::string>;

namespace {

class AnalyticsCatalogueTest : public ServicesFixture {};

TEST_F(AnalyticsCatalogueTest, EachEventIsSentWithItsExactNameAndParameters) {
  struct Case {
    const char* name;
    std::function<void()> send;
    Events expected;
  };
  // Finishing a level sends the level and the time as separate events. The times come out as whole
  // seconds beyond full minutes: 125 is 2 * 60 + 5 and gives 5.0, while 59.9 gives 59.0. For
  // currencies the sign picks the event name, zero counts as spending, and the amount keeps its
  // sign.
  const Case cases[] = {
      {"level start", [] { AnalyticsEvents::LevelStart(3); }, {R"(level_start {"level":3})"}},
      {"level win",
       [] { AnalyticsEvents::LevelWin(4, 125.f); },
       {R"(level_win {"level":4})", R"(level_win {"time":5.0})"}},
      {"level lose",
       [] { AnalyticsEvents::LevelLose(2, 59.9f); },
       {R"(level_lose {"level":2})", R"(level_lose {"time":59.0})"}},
      {"coins earned", [] { AnalyticsEvents::GoldChanged(50); }, {R"(earn_virtual_currency {"gold":50})"}},
      {"zero coin change is spending",
       [] { AnalyticsEvents::GoldChanged(0); },
       {R"(spend_virtual_currency {"gold":0})"}},
      {"coins spent", [] { AnalyticsEvents::GoldChanged(-200); }, {R"(spend_virtual_currency {"gold":-200})"}},
      {"pet coins earned", [] { AnalyticsEvents::PetCoinChanged(10); }, {R"(earn_virtual_currency {"petCoin":10})"}},
      {"pet coins spent", [] { AnalyticsEvents::PetCoinChanged(-10); }, {R"(spend_virtual_currency {"petCoin":-10})"}},
      {"interstitial",
       [] { AnalyticsEvents::InterstitialShow(5, "into_upgrade"); },
       {R"(Interstitial_show {"level":5})", R"(Interstitial_show {"placement":"into_upgrade"})"}},
      {"rewarded",
       [] { AnalyticsEvents::RewardedVideoShow(5, "checkin_back"); },
       {R"(rewarded_video_show {"level":5})", R"(rewarded_video_show {"placement":"checkin_back"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEvents();
    c.send();
    EXPECT_EQ(Analytics(), c.expected);
  }
  EXPECT_TRUE(Attribution().empty());
}

TEST_F(AnalyticsCatalogueTest, GameServicesKeepsTheDependencyCheckResult) {
  struct Case {
    sdk::DependencyStatus status;
    bool ready;
  };
  for (Case c :
       {Case{sdk::DependencyStatus::Available, true}, Case{sdk::DependencyStatus::UnavailableMissing, false}}) {
    SCOPED_TRACE(sdk::ToString(c.status));
    // The status has to be in place before the tick, since that is when the services object asks
    // for it.
    engine.System<sdk::AnalyticsSink>().SetDependencyStatus(c.status);
    engine::LogCapture log;
    GameServices* services = engine.CreateGameObject("GameServices")->AddComponent<GameServices>();
    EXPECT_FALSE(services->AnalyticsReady());
    engine.Tick(0.02f);  // Start asks; the answer comes in the frame's main-thread deliveries
    EXPECT_EQ(services->AnalyticsReady(), c.ready);
    // The app pointer follows readiness: it is set for an available dependency and stays null
    // otherwise, when the log names the status instead.
    EXPECT_EQ(services->analyticsApp != nullptr, c.ready);
    EXPECT_EQ(log.Contains("UnavailableMissing"), !c.ready);
    // Removed at once so that the next status meets a services object of its own.
    engine.DestroyImmediate(services->gameObject());
  }
}

}  // namespace
