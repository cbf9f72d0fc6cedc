// The bot and the daily calendar: with a time service the calendar opens on the first home screen
// after the start-up, the bot takes day 1's 200 coins and the level line books them; without one
// (the sim's default) the calendar never opens.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"

namespace {

std::vector<nlohmann::json> RunTwoLevels(const std::string& timeService) {
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.json = true;
  options.levels = 2;
  options.seed = 1;
  options.maxGameSeconds = 2 * 1800.0;
  options.timeService = timeService;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(options, out, err), 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

bool HasDayOneCoins(const nlohmann::json& level) {
  for (const nlohmann::json& p : level["purchases"])
    if (p["item"] == "balance" && p["coins"] == 200) return true;
  return false;
}

TEST(SimDaily, TheBotClaimsTheCalendarWhenATimeServiceAnswers) {
  httplib::Server server;
  server.set_read_timeout(1, 0);
  server.set_keep_alive_timeout(1);
  server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"datetime":"2024-03-05T10:00:00.000000+00:00"})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  const std::vector<nlohmann::json> lines = RunTwoLevels("http://127.0.0.1:" + std::to_string(port) + "/time");
  server.stop();
  thread.join();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(HasDayOneCoins(lines[1])) << lines[1].dump();

  const std::vector<nlohmann::json> offline = RunTwoLevels("");
  ASSERT_EQ(offline.size(), 3u);
  EXPECT_FALSE(HasDayOneCoins(offline[1])) << offline[1].dump();
}

}  // namespace
