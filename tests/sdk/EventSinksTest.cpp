#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/AttributionSink.h"
#include "sdk/JsonLinesLog.h"

namespace fs = std::filesystem;

namespace {

class EventSinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rw-sinks-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previous_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(root_ / "profile");  // not there yet
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(previous_);
    fs::remove_all(root_);
  }
  std::vector<std::string> Lines(const char* file) const {
    std::ifstream in(root_ / "profile" / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path root_;
  fs::path previous_;
  engine::Engine engine_;
};

TEST_F(EventSinksTest, AnalyticsEventsAreOneJsonLineEachWithTypedParametersInOrder) {
  auto& analytics = engine_.System<sdk::AnalyticsSink>();
  for (int i = 0; i < 25; ++i) engine_.Tick(0.02f);  // 0.5 s of game realtime
  analytics.LogEvent("level_start", "level", 3);
  analytics.LogEvent("level_win", "time", 42.0);
  analytics.LogEvent("Interstitial_show", "placement", "end_wave");
  analytics.LogEvent("ad_impression",
                     {{"ad_platform", "house"}, {"value", 0.004}, {"currency", "USD"}, {"n", int64_t{7}}});
  analytics.LogEvent("odd_text", "s", std::string("caf\xe9", 4));  // not UTF-8: kept, replaced

  std::vector<std::string> lines = Lines(sdk::AnalyticsSink::kFileName);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].starts_with(R"({"event":"level_start","params":{"level":3},"t":)")) << lines[0];
  EXPECT_NEAR(nlohmann::json::parse(lines[0])["t"].get<double>(), 0.5, 1e-6) << "stamped with game realtime";
  EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["time"].dump(), "42.0") << "a double stays a double";
  EXPECT_EQ(nlohmann::json::parse(lines[2])["params"].dump(), R"({"placement":"end_wave"})");
  EXPECT_EQ(nlohmann::ordered_json::parse(lines[3])["params"].dump(),
            R"({"ad_platform":"house","value":0.004,"currency":"USD","n":7})");
  EXPECT_EQ(nlohmann::json::parse(lines[4])["event"], "odd_text");

  ASSERT_EQ(analytics.recent().size(), 5u);
  EXPECT_EQ(analytics.recent()[0].name, "level_start");
  EXPECT_EQ(analytics.recent()[0].params["level"], 3);
  EXPECT_EQ(analytics.filePath(), root_ / "profile" / "analytics.jsonl");
}

TEST_F(EventSinksTest, TheDependencyCheckAnswersOnALaterTick) {
  auto& analytics = engine_.System<sdk::AnalyticsSink>();
  std::optional<sdk::DependencyStatus> status;
  analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) { status = s; });
  EXPECT_FALSE(status);
  engine_.Tick(0.02f);
  EXPECT_EQ(status, sdk::DependencyStatus::Available);
}

TEST_F(EventSinksTest, AttributionEventsAndRevenueReportsKeepTheirValuesInOrder) {
  auto& attribution = engine_.System<sdk::AttributionSink>();
  attribution.SendEvent("rewarded_video_show", {});
  attribution.LogAdRevenue({"house", "ironsource", "USD", 0.012}, {{"country", "US"}, {"ad_unit", "rewarded_video"}});

  std::vector<std::string> lines = Lines(sdk::AttributionSink::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"event":"rewarded_video_show","params":{},"t":0.0})");
  EXPECT_EQ(nlohmann::ordered_json::parse(lines[1])["params"].dump(),
            R"({"monetization_network":"house","mediation_network":"ironsource","currency":"USD","revenue":0.012,)"
            R"("country":"US","ad_unit":"rewarded_video"})");
  EXPECT_EQ(attribution.recent().back().name, "ad_revenue");
}

TEST_F(EventSinksTest, WithoutAWritableProfileEventsStayInMemory) {
  std::ofstream(root_ / "profile") << "a file where the profile folder should be";
  engine::LogCapture log;
  auto& analytics = engine_.System<sdk::AnalyticsSink>();
  analytics.LogEvent("level_start", "level", 1);
  analytics.LogEvent("level_start", "level", 2);
  EXPECT_EQ(analytics.recent().size(), 2u);
  EXPECT_TRUE(analytics.filePath().empty());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "reported once, not per event";
}

TEST_F(EventSinksTest, AnEventFileIsRotatedAtItsSizeSoALongRunKeepsAtMostTwo) {
  sdk::JsonLinesLog log("events.jsonl", 8, 1000);
  for (int i = 0; i < 100; ++i) log.Append("level_win", {{"level", i}}, 0.0);
  const fs::path current = root_ / "profile" / "events.jsonl";
  const fs::path older = root_ / "profile" / "events.jsonl.1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(current), 1000u);
  EXPECT_LE(fs::file_size(older), 1000u);
  EXPECT_FALSE(fs::exists(root_ / "profile" / "events.jsonl.2"));
  // The newest event is the last line, and the older file ends right before the current one starts.
  std::vector<std::string> lines = Lines("events.jsonl");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(nlohmann::json::parse(lines.back())["params"]["level"], 99);
  std::ifstream in(older);
  const int continued = nlohmann::json::parse(lines.front())["params"]["level"];
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(nlohmann::json::parse(last)["params"]["level"], continued - 1) << "no event between the two is dropped";
  EXPECT_EQ(log.recent().size(), 8u);
}

TEST_F(EventSinksTest, KeptEventsReuseTheirPlacesWithoutOldParametersAndAMovedProfileGetsTheNextLines) {
  sdk::JsonLinesLog log("events.jsonl", 2);
  log.Append("ad_impression", {{"ad_platform", "house"}, {"value", 0.004}}, 0.0);
  log.Append("level_start", {{"level", 1}}, 0.0);
  log.AppendWith("earn_virtual_currency", 1.5, [](nlohmann::ordered_json& p) { p["gold"] = 5; });
  ASSERT_EQ(log.recent().size(), 2u);
  EXPECT_EQ(log.recent().front().name, "level_start");
  EXPECT_EQ(log.recent().back().name, "earn_virtual_currency");
  EXPECT_EQ(log.recent().back().params.dump(), R"({"gold":5})") << "nothing left from the event it replaced";
  EXPECT_DOUBLE_EQ(log.recent().back().t, 1.5);
  EXPECT_EQ(Lines("events.jsonl").back(), R"({"event":"earn_virtual_currency","params":{"gold":5},"t":1.5})");

  engine::Application::SetPersistentDataPath(root_ / "other");
  log.Append("level_win", {{"level", 1}}, 2.0);
  EXPECT_EQ(log.path(), root_ / "other" / "events.jsonl");
  EXPECT_EQ(Lines("events.jsonl").size(), 3u) << "the first profile keeps its lines";
  std::ifstream moved(root_ / "other" / "events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(moved, line));
  EXPECT_EQ(line, R"({"event":"level_win","params":{"level":1},"t":2.0})");
}

}  // namespace
