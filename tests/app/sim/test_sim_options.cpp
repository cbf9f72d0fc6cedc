// The sim command line and the shapes of its report lines.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/headless/AbilityChooser.h"
#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"

namespace {

// Parses `railwarden sim <args>`; false when CLI11 rejects the line.
bool Parse(std::vector<std::string> args, SimOptions& options) {
  CLI::App app{"test"};
  AddSimCommand(app, options);
  // Callers pass only the options, so the subcommand's name is put in front, as it would stand on
  // a real command line.
  args.insert(args.begin(), "sim");
  // CLI11's vector overload of parse takes its arguments from the back, so they must be handed
  // over in reverse: sim --levels 5 becomes {"5", "--levels", "sim"}.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    // ParseError is the base of CLI11's parse errors, so a bad value, an unknown flag and a failed
    // range check all end here. Other exceptions still reach the test.
    return false;
  }
  return true;
}

}  // namespace

TEST(SimOptions, DefaultsAreAFreshProfileSeedOneAndTheWholeCampaign) {
  SimOptions options;
  ASSERT_TRUE(Parse({}, options));
  EXPECT_TRUE(options.profileDir.empty());
  EXPECT_EQ(options.seed, 1u);
  // Zero is not "play nothing": it stands for no level count, which leaves the whole campaign to
  // play.
  EXPECT_EQ(options.levels, 0);
  EXPECT_FALSE(options.json);
  EXPECT_EQ(options.maxGameSeconds, 0.0);
  EXPECT_FLOAT_EQ(options.fillRate, 1.f);
  EXPECT_TRUE(options.consent);
  EXPECT_FALSE(options.gold);
}

TEST(SimOptions, EveryOptionIsRead) {
  SimOptions options;
  // The values differ from the defaults checked in the test above, so an option that is accepted
  // but never stored shows up as a failure.
  ASSERT_TRUE(Parse({"--profile", "/tmp/p", "--seed", "42", "--levels", "5", "--json", "--max-game-seconds", "900",
                     "--fill-rate", "0.25", "--verbose", "--consent", "decline", "--mode", "gold"},
                    options));
  EXPECT_EQ(options.profileDir, "/tmp/p");
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.levels, 5);
  EXPECT_TRUE(options.json);
  EXPECT_DOUBLE_EQ(options.maxGameSeconds, 900.0);
  EXPECT_FLOAT_EQ(options.fillRate, 0.25f);
  EXPECT_TRUE(options.verbose);
  // The option takes a word and is stored as a bool: "decline" gives false. Other words, such as
  // "maybe" in the next test, are refused.
  EXPECT_FALSE(options.consent);
  EXPECT_TRUE(options.gold);
}

TEST(SimOptions, OutOfRangeAndMalformedValuesAreRejected) {
  // Covers both sides of the fill rate's range, negative counts and times, text where a number
  // belongs, an unknown flag, and words outside the fixed choices.
  const std::vector<std::vector<std::string>> bad = {
      {"--fill-rate", "1.5"}, {"--fill-rate", "-0.1"}, {"--levels", "-1"},
      {"--levels", "two"},    {"--seed", "x"},         {"--max-game-seconds", "-5"},
      {"--unknown"},          {"--consent", "maybe"},  {"--mode", "hard"},
  };
  for (const auto& args : bad) {
    // A fresh object for each case, so nothing stored by an earlier parse can affect the next.
    SimOptions options;
    // The size check is for "--unknown", the one case without a second element to print.
    EXPECT_FALSE(Parse(args, options)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(SimReport, LevelLineHasTheDocumentedMembersAndTypes) {
  LevelReport report;
  report.level = 3;
  report.won = true;
  report.gameSeconds = 123.5;
  report.coinsEarned = 480;
  report.trainHp = 2100;
  report.trainMaxHp = 3000;
  report.abilities = {"DiagonalShot", "Healing"};
  const std::string line = LevelJsonLine(report);
  // Readers split the output with getline and parse each line by itself, so a newline inside a
  // report would cut it into two broken pieces.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(line);
  EXPECT_EQ(j["level"], 3);
  EXPECT_EQ(j["result"], "win");
  EXPECT_DOUBLE_EQ(j["game_seconds"].get<double>(), 123.5);
  EXPECT_EQ(j["coins_earned"], 480);
  EXPECT_EQ(j["train_hp"], 2100);
  EXPECT_EQ(j["train_max_hp"], 3000);
  EXPECT_EQ(j["abilities"], nlohmann::json::array({"DiagonalShot", "Healing"}));

  report.won = false;
  report.abilities.clear();
  const nlohmann::json lost = nlohmann::json::parse(LevelJsonLine(report));
  EXPECT_EQ(lost["result"], "lose");
  // The array check matters because a JSON null also counts as empty: a lost level without
  // abilities must still print [].
  EXPECT_TRUE(lost["abilities"].is_array());
  EXPECT_TRUE(lost["abilities"].empty());
}

TEST(SimReport, AGoldRunLineCarriesItsModeCoinsBananaCatsAndBossReward) {
  LevelReport report;
  report.level = 4;
  report.won = true;
  report.coinsEarned = 420;
  report.petCoinsEarned = 11;
  const nlohmann::json normal = nlohmann::json::parse(LevelJsonLine(report));
  EXPECT_EQ(normal["mode"], "normal");
  EXPECT_EQ(normal["pet_coins_earned"], 11);
  // The member is left out of a normal run, not written as null or zeros, so readers can test for
  // its presence.
  EXPECT_FALSE(normal.contains("banana_cats"));

  report.gold = true;
  // In order: released, caught, escaped and the boss reward. The cats add up, 13 + 7 = 20.
  report.goldRun = {20, 13, 7, 200};
  const nlohmann::json gold = nlohmann::json::parse(LevelJsonLine(report));
  EXPECT_EQ(gold["mode"], "gold");
  EXPECT_EQ(gold["result"], "win");
  EXPECT_EQ(gold["level"], 4);
  EXPECT_EQ(gold["coins_earned"], 420);
  EXPECT_EQ(gold["pet_coins_earned"], 11);
  // JSON objects compare by content, so the order of members in the line does not matter, but an
  // extra member would fail. The outer parentheses keep the commas from splitting the macro's
  // arguments.
  EXPECT_EQ(gold["banana_cats"], (nlohmann::json{{"released", 20}, {"caught", 13}, {"escaped", 7}}));
  EXPECT_EQ(gold["boss_reward"], 200);
  EXPECT_NE(LevelTextLine(report).find("Gold run"), std::string::npos);
}

TEST(SimReport, SummaryLineCarriesSpeedupAndNeverCallsASafetyStopAWin) {
  SimSummary summary;
  summary.levelsPlayed = 5;
  summary.wins = 4;
  summary.gameSeconds = 1000.0;
  summary.wallSeconds = 0.5;
  nlohmann::json j = nlohmann::json::parse(SummaryJsonLine(summary));
  EXPECT_EQ(j["summary"], true);
  EXPECT_EQ(j["levels_played"], 5);
  EXPECT_EQ(j["wins"], 4);
  EXPECT_DOUBLE_EQ(j["game_seconds"].get<double>(), 1000.0);
  EXPECT_DOUBLE_EQ(j["wall_seconds"].get<double>(), 0.5);
  // Game time over wall time: 1000 / 0.5 = 2000.
  EXPECT_DOUBLE_EQ(j["speedup"].get<double>(), 2000.0);
  EXPECT_EQ(j["stop"], "levels_played");
  EXPECT_FALSE(j.contains("unfinished_level"));

  summary.stopReason = SimStopReason::MaxGameSeconds;
  summary.unfinishedLevel = 6;
  summary.message = "stopped by the game-time limit";
  summary.wallSeconds = 0.0;  // nothing measurable ran: no division by zero
  j = nlohmann::json::parse(SummaryJsonLine(summary));
  EXPECT_EQ(j["stop"], "max_game_seconds");
  EXPECT_EQ(j["unfinished_level"], 6);
  EXPECT_EQ(j["speedup"], 0.0);
  EXPECT_NE(SummaryTextLine(summary).find("max_game_seconds during level 6"), std::string::npos);
}

TEST(AbilityChooser, HealsWhenLowElseTakesTheFirstOffer) {
  using A = AbilityType;
  // hpShare is the train's health as a fraction of its maximum, and expected is an index into
  // offers, or -1 when nothing is offered.
  struct Case {
    std::vector<A> offers;
    float hpShare;
    int expected;
  };
  // At a share of 0.3 healing is preferred, and Full_Healing at index 2 beats Healing at index 0.
  // With no healing on offer, even 0.1 falls back to index 0. The last row fixes the boundary: a
  // share equal to kLowHpShare is not yet low.
  const Case cases[] = {
      {{}, 0.1f, -1},
      {{A::MultiShot, A::Healing, A::Increase_damage}, 0.9f, 0},
      {{A::MultiShot, A::Healing, A::Increase_damage}, 0.3f, 1},
      {{A::Healing, A::MultiShot, A::Full_Healing}, 0.3f, 2},
      {{A::MultiShot, A::Increase_damage}, 0.1f, 0},
      {{A::MultiShot, A::Healing}, AbilityChooser::kLowHpShare, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AbilityChooser::Choose(c.offers, c.hpShare), c.expected) << c.hpShare;
}
