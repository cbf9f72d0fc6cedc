// The bot spends between levels: the upgrade tutorial on the level-3 home screen, then coin steps,
// each written into the level line it was bought before; the summary ends with the record, and
// the levels' coins plus what was bought add up to the final balance.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"

TEST(SimSpending, PurchasesAreBookedBeforeTheirLevelAndTheSummaryEndsWithTheRecord) {
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.json = true;
  options.levels = 4;
  options.seed = 1;
  options.maxGameSeconds = 4 * 1800.0;
  std::ostringstream out, err;
  ASSERT_EQ(RunSimCommand(options, out, err), 0) << err.str();

  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 5u) << out.str();
  const nlohmann::json summary = lines.back();
  lines.pop_back();

  // Nothing to buy before level 3 opens the upgrade button; there the tutorial's three free steps
  // come first, then what the coins pay for.
  EXPECT_TRUE(lines[0]["purchases"].empty());
  EXPECT_TRUE(lines[1]["purchases"].empty());
  const nlohmann::json& third = lines[2]["purchases"];
  ASSERT_GE(third.size(), 4u) << lines[2].dump();
  EXPECT_EQ(third[0]["item"], "gun_level");
  EXPECT_EQ(third[1]["item"], "train_atk");
  EXPECT_EQ(third[2]["item"], "train_hp");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(third[i]["coins"], 0);
  EXPECT_LT(third[3]["coins"].get<int>(), 0);

  int total = 0;
  for (const nlohmann::json& level : lines) {
    total += level["coins_earned"].get<int>();
    for (const nlohmann::json& p : level["purchases"]) total += p["coins"].get<int>();
  }
  const nlohmann::json& record = summary["record"];
  EXPECT_EQ(record["coins"], total);
  ASSERT_EQ(record["guns"].size(), 3u);
  EXPECT_EQ(record["guns"][0]["type"], "Type_1");
  EXPECT_GE(record["guns"][0]["level"].get<int>(), 3);
  EXPECT_EQ(record["train"]["atk_level"], 2);
  EXPECT_EQ(record["train"]["hp_level"], 2);
}
