// The gold scene's layout as check-content and the game's start see it: the shipped file is
// valid, and each kind of designer fault names gold.json, the member and the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/physics/LayerMask.h"
#include "game/data/ContentValidator.h"
#include "game/scenes/GoldSceneLayout.h"

namespace {

namespace fs = std::filesystem;

// Tests the gold layout's checks by editing the shipped JSON as plain text. ShippedGoldText reads
// the file and Replaced swaps one snippet, then the result is parsed in memory or written into a
// scratch copy of the content folder for the full validation. The snippets must match the shipped
// file character for character, so retuning a value or reformatting gold.json means updating them
// here.
std::string ShippedGoldText() {
  std::ifstream in(fs::path(RW_CONTENT_DIR) / "scenes" / "gold.json");
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A snippet that is not found fails the test but returns the
  // text unchanged, so the caller's own check is likely to fail as well.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(GoldSceneLayoutTest, ShippedLayoutHasTheRoadTheRunNeeds) {
  GoldSceneLayout layout;
  ContentIssues issues;
  ASSERT_TRUE(GoldSceneLayout::Parse(ShippedGoldText(), "gold.json", layout, issues))
      << (issues.empty() ? "" : issues.front().ToString());
  EXPECT_GE(layout.amountBanana, 1);
  EXPECT_GE(layout.bananaCat.routes.size(), 3u);
  EXPECT_FALSE(layout.bananaCat.routeToTrain.empty());
  EXPECT_FALSE(layout.train.strikePointsBoss5.empty());
}

TEST(GoldSceneLayoutTest, DesignerFaultsNameTheMemberAndTheReason) {
  struct Case {
    const char* from;
    const char* to;
    const char* member;
    const char* reason;
  };
  // An empty reason matches any message, as searching for an empty string always succeeds. The
  // routeToTrain case moves the real points under an extra "unused" member, which keeps the JSON
  // well formed while the route itself is empty.
  const Case cases[] = {
      {R"("amountBanana": 20)", R"("amountBanana": 0)", "amountBanana", "never ends"},
      {R"("amountBanana": 20)", R"("amountBanana": -3)", "amountBanana", "at least 1"},
      {R"("amountBanana": 20)", R"("amountBanana": "many")", "amountBanana", "whole number"},
      {R"("moveSpeed": 10,)", R"("moveSpeed": 10, "speed": 2,)", "speed", "unknown"},
      {R"([-15, 0, -3.5],)", "", "train.strikePointsBoss5[0].loop", "exactly two"},
      {R"("hp": 10,)", R"("hp": 0,)", "bananaCat.hp", ""},
      {R"("skinBase": ["body/orange", "body/grey", "body/white"])", R"("skinBase": [])", "bananaCat.skinBase",
       "at least one"},
      {R"("routeToTrain": [)", R"("routeToTrain": [], "unused": [)", "bananaCat.routeToTrain", "at least one point"},
      {R"("picture": "scenery/track",
        "tiled": true)",
       R"("picture": "scenery/track",
        "tiled": "yes")",
       "scenery.pieces[5].tiled", "true or false"},
      {R"("prefab": "SoundOneShot", "count": 8)", R"("prefab": "SoundOneShot", "count": 0)", "pools[1].count", ""},
  };
  for (const Case& c : cases) {
    GoldSceneLayout layout;
    ContentIssues issues;
    EXPECT_FALSE(GoldSceneLayout::Parse(Replaced(ShippedGoldText(), c.from, c.to), "gold.json", layout, issues))
        << c.to;
    bool found = false;
    // Looks through all the issues, not just the first, since one edit can cause several. File,
    // member and reason must match in the same issue.
    for (const ContentIssue& i : issues)
      found = found || (i.file == "gold.json" && i.member == c.member && i.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << c.member << ": " << (issues.empty() ? "no issue" : issues.front().ToString());
  }
}

TEST(GoldSceneLayoutTest, FewerThanThreeFlightRoutesAreRefused) {
  GoldSceneLayout layout;
  std::string text = ShippedGoldText();
  // Drop the last route: its object starts after the second route's closing brace.
  const size_t third = text.find("[-22, 0, 2.5]");
  ASSERT_NE(third, std::string::npos);
  // Points are written as arrays, so the nearest brace before this one opens the route's object
  // and the nearest after it closes it.
  const size_t open = text.rfind("{", third);
  const size_t close = text.find("}", third);
  const size_t comma = text.rfind(",", open);
  // The comma before the route goes too, and the + 1 takes in the closing brace. A comma left
  // behind would make the JSON malformed, and the test would no longer be about the number of
  // routes.
  text.erase(comma, close + 1 - comma);
  ContentIssues issues;
  EXPECT_FALSE(GoldSceneLayout::Parse(text, "gold.json", layout, issues));
  ASSERT_FALSE(issues.empty());
  EXPECT_EQ(issues.front().member, "bananaCat.routes");
}

// check-content (and the game's start) read the gold layout with the rest of the content,
// including the skins the banana-cats take from their rig.
TEST(GoldSceneLayoutTest, CheckContentRefusesNoBananaCatsAndUnknownSkins) {
  const fs::path dir = fs::path(RW_TEST_BINARY_DIR) / "gold_content_faults";
  struct Case {
    const char* from;
    const char* to;
    const char* member;
  };
  for (const Case& c : {Case{R"("amountBanana": 20)", R"("amountBanana": 0)", "amountBanana"},
                        Case{R"("body/grey")", R"("body/purple")", "bananaCat.skinBase[1]"}}) {
    // Clears what an earlier case or an interrupted run left, since the copy below does not
    // overwrite existing files and would throw on them.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(RW_CONTENT_DIR, dir, fs::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the edited file is fully written
    // before the validator reads it.
    std::ofstream(dir / "scenes" / "gold.json") << Replaced(ShippedGoldText(), c.from, c.to);
    ContentValidator::Report report = ContentValidator::ValidateFolder(dir);
    bool found = false;
    // Here the file name only has to contain gold.json, so an issue that reports it with its
    // folder counts too.
    for (const ContentIssue& i : report.issues)
      found = found || (i.file.find("gold.json") != std::string::npos && i.member == c.member);
    EXPECT_TRUE(found) << c.member;
  }
  fs::remove_all(dir);
  // The layer table is static and shared by the tests in this process, so the built-in one is put
  // back for those that follow.
  engine::LayerMask::ResetToBuiltIn();
}

}  // namespace
