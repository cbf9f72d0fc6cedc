// The recorded campaign: seed 1 from a fresh profile, levels 1 to 5, must play out exactly as it
// did when it was recorded. Speed work must never change what happens, so a difference here
// after an optimisation is a fault in the optimisation.
//
// A deliberate gameplay change does change these figures. Re-record them then, in the same
// commit as the change, from
//   build/src/app/railwarden sim --seed 1 --levels 5 --json
// (the test prints the lines it got when they differ, ready to copy into the table).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"

namespace {

struct RecordedLevel {
  int level;
  const char* result;
  double gameSeconds;
  int coinsEarned;
  int trainHp;
};

constexpr RecordedLevel kRecorded[] = {
{1, "win", 81.3, 180, 2010},  //
    {2, "win", 153.783, 146, 3720},  //
    {3, "win", 168.067, 256, 5123},  //
    {4, "win", 159.167, 192, 3032},  //
    {5, "win", 236.65, 310, 4563},
};

}  // namespace

TEST(SimRecorded, SeedOneCampaignPlaysAsRecorded) {
  SimOptions options;
  options.contentDir = RW_CONTENT_DIR;
  options.json = true;
  options.levels = 5;
  options.seed = 1;
  options.maxGameSeconds = 5 * 1800.0;
  std::ostringstream out, err;
  ASSERT_EQ(RunSimCommand(options, out, err), 0) << err.str();

  std::vector<nlohmann::json> levels;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (!j.contains("summary")) levels.push_back(j);
  }
  ASSERT_EQ(levels.size(), std::size(kRecorded)) << out.str();
  for (size_t i = 0; i < levels.size(); ++i) {
    const RecordedLevel& want = kRecorded[i];
    const nlohmann::json& got = levels[i];
    SCOPED_TRACE(got.dump());
    EXPECT_EQ(got["level"], want.level);
    EXPECT_EQ(got["result"], want.result);
    // The report rounds game seconds to the millisecond; the frames are fixed, so equal runs print equal figures.
    EXPECT_NEAR(got["game_seconds"].get<double>(), want.gameSeconds, 1e-6);
    EXPECT_EQ(got["coins_earned"], want.coinsEarned);
    EXPECT_EQ(got["train_hp"], want.trainHp);
  }
}
