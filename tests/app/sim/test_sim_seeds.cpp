// Several seeds at once: the seed range on the command line, and runs in processes of their own
// whose lines come out whole and tagged, each playing as it would alone.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"

TEST(SimSeeds, SeedRangesAreReadAndBadOnesRefused) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t first, count;
  };
  for (const Case& c : {Case{"3..7", true, 3, 5}, Case{"4", true, 4, 1}, Case{"0..0", true, 0, 1},
                        Case{"7..3", false, 0, 0}, Case{"1..", false, 0, 0}, Case{"..2", false, 0, 0},
                        Case{"a..b", false, 0, 0}, Case{"-1..2", false, 0, 0}, Case{"0..1000000", false, 0, 0}}) {
    SCOPED_TRACE(c.text);
    uint64_t first = 0, count = 0;
    std::string error;
    EXPECT_EQ(ParseSeedRange(c.text, first, count, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(count, c.count);
    } else {
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
  }
  // --jobs only means something with --seeds, and --seeds replaces --seed.
  for (std::vector<std::string> args : {std::vector<std::string>{"--jobs", "4"},
                                        std::vector<std::string>{"--seeds", "1..2", "--seed", "3"}}) {
    SimOptions options;
    CLI::App app{"test"};
    AddSimCommand(app, options);
    args.insert(args.begin(), "sim");
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    EXPECT_THROW(app.parse(reversed), CLI::ParseError) << args[1];
  }
}

namespace {

// The level lines of a run of several seeds, by seed (level lines carry no wall-clock figures).
std::map<uint64_t, std::vector<nlohmann::json>> LevelsBySeed(uint64_t first, uint64_t count, int jobs) {
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.json = true;
  options.levels = 1;
  options.maxGameSeconds = 900.0;
  options.firstSeed = first;
  options.seedCount = count;
  options.jobs = jobs;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(options, out, err), 0) << err.str();
  std::map<uint64_t, std::vector<nlohmann::json>> bySeed;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);  // whole lines only: a torn one would not parse
    EXPECT_TRUE(j.contains("seed")) << line;
    if (j.contains("summary")) {
      EXPECT_EQ(j["levels_played"], 1) << line;
      continue;
    }
    bySeed[j["seed"].get<uint64_t>()].push_back(j);
  }
  return bySeed;
}

}  // namespace

TEST(SimSeeds, SeedsPlayedAtOnceEachPlayAsTheyWouldAlone) {
  const auto together = LevelsBySeed(2, 3, 3);
  ASSERT_EQ(together.size(), 3u);
  for (const auto& [seed, levels] : together) EXPECT_EQ(levels.size(), 1u) << "seed " << seed;
  const auto alone = LevelsBySeed(3, 1, 1);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(together.at(3), alone.at(3));
  EXPECT_NE(together.at(2), together.at(3)) << "each child plays its own seed";
}
