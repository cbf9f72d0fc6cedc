// `railwarden check-content`: exit code and one line per problem with file, member and reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless/CheckContentCommand.h"
#include "engine/physics/LayerMask.h"

namespace fs = std::filesystem;

TEST(CheckContentCommand, ShippedContentPasses) {
  std::ostringstream out;
  EXPECT_EQ(RunCheckContentCommand(RW_CONTENT_DIR, out), 0) << out.str();
  EXPECT_NE(out.str().find("content OK"), std::string::npos);
  // The reset takes no object, so the layer names it restores are shared by the whole process;
  // without it, what this test loaded could reach later tests.
  engine::LayerMask::ResetToBuiltIn();
}

TEST(CheckContentCommand, BrokenContentPrintsFileMemberReasonAndFails) {
  fs::path dir = fs::path(RW_TEST_BINARY_DIR) / "check_content_broken";
  // Clears what an aborted run may have left behind: fs::copy with only the recursive option
  // throws when a target file already exists.
  fs::remove_all(dir);
  fs::copy(RW_CONTENT_DIR, dir, fs::copy_options::recursive);
  {
    std::ifstream in(dir / "catalogue.json");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // The 8 is the length of the text being replaced, quotes and space included. If the content no
    // longer holds that text, find returns npos and replace throws, so the test cannot go on with
    // an unbroken copy.
    text.replace(text.find(R"("hp": 70)"), 8, R"("hp": "lots")");
    std::ofstream(dir / "catalogue.json") << text;
  }
  std::ofstream(dir / "levels" / "level_09.json") << "[]";

  std::ostringstream out;
  EXPECT_EQ(RunCheckContentCommand(dir, out), 1);
  std::string text = out.str();
  EXPECT_NE(text.find("catalogue.json: Enemys[0].hp: must be an integer, found a string\n"), std::string::npos) << text;
  EXPECT_NE(text.find("levels/level_09.json: the level has no phase\n"), std::string::npos) << text;
  // Both faults sit in different files, so a count of 2 shows that the check goes on after its
  // first problem.
  EXPECT_NE(text.find("2 problems in "), std::string::npos) << text;

  std::ostringstream missing;
  EXPECT_EQ(RunCheckContentCommand(dir / "nowhere", missing), 1);
  EXPECT_NE(missing.str().find("content folder not found"), std::string::npos);
  fs::remove_all(dir);
  engine::LayerMask::ResetToBuiltIn();
}

// A strike point without its back-off loop would have melee enemies strike twice as often.
TEST(CheckContentCommand, AStrikePointWithoutItsBackOffWaypointsIsRefused) {
  fs::path dir = fs::path(RW_TEST_BINARY_DIR) / "check_content_strike_point";
  fs::remove_all(dir);
  fs::copy(RW_CONTENT_DIR, dir, fs::copy_options::recursive);
  {
    std::ifstream in(dir / "scenes" / "normal.json");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Must match the scene file character for character. The leading comma belongs to it, so that
    // erasing the member leaves valid JSON and the refusal comes from the absent waypoints, not
    // from a parse error.
    const std::string loop = R"(, "backOff": [[4.6, 0, -2.6], [5.6, 0, -1.8]])";
    ASSERT_NE(text.find(loop), std::string::npos);
    text.erase(text.find(loop), loop.size());
    std::ofstream(dir / "scenes" / "normal.json") << text;
  }
  std::ostringstream out;
  EXPECT_EQ(RunCheckContentCommand(dir, out), 1);
  EXPECT_NE(out.str().find("scenes/normal.json: train.hitPointsMele[0].backOff: needs exactly the two waypoints"),
            std::string::npos)
      << out.str();
  fs::remove_all(dir);
  engine::LayerMask::ResetToBuiltIn();
}
