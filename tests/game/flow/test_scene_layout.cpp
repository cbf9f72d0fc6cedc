// The normal play scene's layout file: the shipped one is complete, and faults name the file,
// the member and the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "game/scenes/NormalSceneLayout.h"

namespace {

// The shipped layout is loaded as it stands, then parsed again in copies that each carry one
// fault, and finally text that is not an object is tried. Content problems come back as a list of
// issues holding file, member and reason, and the tests check those rather than only the failed
// result. The helper uses EXPECT because the ASSERT macros cannot be used in a function that
// returns a value.
std::string ShippedText() {
  std::string text, error;
  EXPECT_TRUE(engine::ContentFiles::ReadText(std::filesystem::path(RW_CONTENT_DIR) / "scenes/normal.json", text, error))
      << error;
  return text;
}

TEST(NormalSceneLayoutTest, ShippedLayoutLoadsWithEveryEnvironmentAndEnemyType) {
  NormalSceneLayout layout;
  ContentIssues issues;
  // ASSERT stops the test here, since the counts below mean nothing for a layout that failed to
  // load. The message guards against an empty issue list before it reads the first entry.
  ASSERT_TRUE(NormalSceneLayout::Load(std::filesystem::path(RW_CONTENT_DIR) / "scenes/normal.json", layout, issues))
      << (issues.empty() ? "" : issues[0].ToString());
  EXPECT_EQ(layout.scenery.size(), 5u);
  EXPECT_EQ(layout.enemyTemplates.size(), 12u);
  EXPECT_FALSE(layout.train.seats.empty());
  EXPECT_FALSE(layout.entries.ground.empty());
  // Scenery tracks in the shipped file must not loop; the prefab name in the message tells which
  // template broke the rule.
  for (const SceneryLayout& s : layout.scenery) EXPECT_FALSE(s.track.isLoop) << s.prefab;
}

TEST(NormalSceneLayoutTest, FaultsNameFileMemberAndReason) {
  struct Case {
    const char* change;  // a JSON merge patch applied to the shipped layout
    const char* member;
    const char* reason;
  };
  // A merge patch merges objects member by member, but replaces an array whole and removes a
  // member set to null. So the one-seat patch drops every other seat, including Main, and
  // "station": null tests a missing member. For a repeated pool entry the second one is blamed,
  // hence pools[1].
  const Case cases[] = {
      {R"({"camera": {"zoom": 2}})", "camera.zoom", "unknown member"},
      {R"({"train": {"pointStartLevel": [1, 2]}})", "train.pointStartLevel", "array of 3 numbers"},
      {R"({"station": {"speed": "fast"}})", "station.speed", "must be a number"},
      {R"({"train": {"seats": [{"support": "Type_1", "position": [0, 0, 0]}]}})", "train.seats", "Main"},
      {R"({"routes": [{"enemyType": "zz", "points": [[0, 0, 0]]}]})", "routes[0].enemyType", "unknown value"},
      {R"({"entries": {"fly": []}})", "entries.fly", "at least one point"},
      {R"({"scenery": []})", "scenery", "no template for environment Type_1"},
      {R"({"station": null})", "station", "missing"},
      {R"({"train": {"hitPointsMele": [{"at": [7, 0, 0]}]}})", "train.hitPointsMele[0].backOff", "two waypoints"},
      {R"({"train": {"hitPointsBoss": [{"at": [6, 0, 0], "backOff": [[3, 0, 0]]}]}})",
       "train.hitPointsBoss[0].backOff", "two waypoints"},
      {R"({"train": {"hitPointsBoss5": [[10, 2, 0]]}})", "train.hitPointsBoss5[0]", "must be an object"},
      {R"({"train": {"posSuport1": [[15, 0, -3], [13, 0, -2], [12, 1, 0]]}})", "train.posSuport1", "exactly 11 points"},
      {R"({"train": {"posPet": [[15, 0, -3]]}})", "train.posPet", "exactly 6 points"},
      {R"({"pools": [{"pool": "Bullet", "prefab": "BulletGunRank1", "count": 8}]})", "pools[0].pool", "no such pool"},
      {R"({"pools": [{"pool": "Bullets", "prefab": "BulletGunRank1", "count": 0}]})", "pools[0].count", ""},
      {R"({"pools": [{"pool": "Bullets", "prefab": "BulletGunRank1", "count": 100000}]})", "pools[0].count", ""},
      {R"({"pools": [{"pool": "Bullets", "count": 8}]})", "pools[0].prefab", "missing"},
      {R"({"pools": [{"pool": "Bullets", "prefab": "FxMuzzle", "count": 8},
                     {"pool": "Bullets", "prefab": "FxMuzzle", "count": 4}]})", "pools[1].prefab", "listed twice"},
  };
  for (const Case& c : cases) {
    // Each case parses a fresh copy, so the fault of one row cannot leak into the next.
    nlohmann::json doc = nlohmann::json::parse(ShippedText());
    doc.merge_patch(nlohmann::json::parse(c.change));
    NormalSceneLayout layout;
    ContentIssues issues;
    // Parse takes the text itself; the name is only the label that has to come back in issue.file.
    EXPECT_FALSE(NormalSceneLayout::Parse(doc.dump(), "normal.json", layout, issues)) << c.change;
    // One patch may raise several issues, so the expected one can be anywhere in the list. File
    // and member must match exactly, while the reason needs only to contain the given words.
    bool found = false;
    for (const ContentIssue& issue : issues)
      found = found || (issue.file == "normal.json" && issue.member == c.member &&
                        issue.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << c.change << " gave " << (issues.empty() ? "nothing" : issues[0].ToString());
  }
}

TEST(NormalSceneLayoutTest, TextThatIsNotAnObjectIsRefused) {
  NormalSceneLayout layout;
  ContentIssues issues;
  // The text has five characters, so column 6 is the point just past the end, where the closing
  // bracket is missed. Only the start of the message is compared, which leaves the JSON library's
  // own wording free to change.
  EXPECT_FALSE(NormalSceneLayout::Parse("[1, 2", "normal.json", layout, issues));
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_TRUE(issues[0].ToString().starts_with("normal.json: not valid JSON (line 1, column 6")) << issues[0].ToString();
  // Emptied so that the next size check counts only the second call's issue.
  issues.clear();
  // This text is valid JSON but an array, so it gets past the parser and is refused for its type,
  // with no line or column in the message.
  EXPECT_FALSE(NormalSceneLayout::Parse("[1, 2]", "normal.json", layout, issues));
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].ToString(), "normal.json: not a JSON object");
}

}  // namespace
