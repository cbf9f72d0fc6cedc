// `railwarden balance`: the sheet's JSON shape and a few values from the balance tables.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/BalanceCommand.h"

namespace {

TEST(BalanceCommand, JsonSheetHasEveryTableWithItsLength) {
  std::ostringstream out;
  ASSERT_EQ(RunBalanceCommand(true, out), 0);
  // Parsed as ordered_json because the member names are compared in the order the sheet writes
  // them; plain json would sort them by key and hide a change of order.
  const nlohmann::ordered_json sheet = nlohmann::ordered_json::parse(out.str());

  std::vector<std::string> members;
  for (auto& [key, value] : sheet.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"gun_atk", "gun_speed", "gun_cooldown", "gun2_price", "car_damage",
                                               "car_hp", "car_price", "exp"}));
  // The gun tables are objects keyed by gun type, with 16 steps in each; the tables checked after
  // them are plain arrays.
  for (const char* table : {"gun_atk", "gun_speed", "gun_cooldown"}) {
    ASSERT_TRUE(sheet[table].is_object()) << table;
    EXPECT_EQ(sheet[table].size(), 3u) << table;
    for (const char* type : {"Type_1", "Type_2", "Type_3"}) EXPECT_EQ(sheet[table][type].size(), 16u) << table;
  }
  EXPECT_EQ(sheet["gun2_price"].size(), 16u);
  for (const char* table : {"car_damage", "car_hp", "car_price"}) EXPECT_EQ(sheet[table].size(), 15u) << table;
  EXPECT_EQ(sheet["exp"].size(), 21u);
}

TEST(BalanceCommand, JsonValuesComeFromTheFormulas) {
  std::ostringstream out;
  RunBalanceCommand(true, out);
  const auto sheet = nlohmann::json::parse(out.str());
  EXPECT_EQ(sheet["gun_atk"]["Type_1"][0], 15);
  EXPECT_EQ(sheet["gun_atk"]["Type_2"][15], 160);
  EXPECT_EQ(sheet["gun_speed"]["Type_3"][14], 1145.0);
  // Looks at the raw text, since a parsed number no longer shows how it was printed: a float
  // widened to double before printing would carry more digits than 5.0428643.
  EXPECT_NE(out.str().find("[5.0,5.0428643,"), std::string::npos) << "floats in their shortest text";
  EXPECT_NEAR(sheet["gun_cooldown"]["Type_2"][15].get<double>(), 16.9492, 1e-4);
  EXPECT_EQ(sheet["gun2_price"][14], 8033);
  EXPECT_EQ(sheet["gun2_price"][15], 9475);
  EXPECT_EQ(sheet["car_damage"][14], 1600);
  EXPECT_EQ(sheet["car_hp"][10], 4324);
  EXPECT_EQ(sheet["car_price"][0], 86);
  EXPECT_EQ(sheet["car_price"][1], 486);
  EXPECT_EQ(sheet["exp"][0], 62);
  EXPECT_EQ(sheet["exp"][20], 8250);
}

// The figures are the ones the JSON sheet holds, so both outputs are tied together: 9475 is the
// last gun2_price, 8250 the last exp and 16.9492 the last Type_2 cooldown. The search ignores
// where in the text they stand, so columns may move freely.
TEST(BalanceCommand, ReadableTablesShowTheSameNumbers) {
  std::ostringstream out;
  ASSERT_EQ(RunBalanceCommand(false, out), 0);
  const std::string text = out.str();
  for (const char* expected :
       {"Guns by combined step", "Train by upgrade level", "Experience", "9475", "19804", "8250", "16.9492"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
