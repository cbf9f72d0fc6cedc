// Named layers: the shipped layers file, the loader's error reports, masks, the matrix and the
// layers kept by name.

#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

using LayerTest = PhysicsTest;

TEST_F(LayerTest, TheShippedLayersFileNamesWhatTheGameUses) {
  std::string error;
  ASSERT_TRUE(LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // 512 is 1 << 9, so "player" has to keep number 9 in the layers file; another number would make
  // those casts miss the train.
  EXPECT_EQ(LayerMask::GetMask({"player"}), 512) << "the boss lasers cast with mask 512 at the train";
  EXPECT_EQ(LayerMask::LayerToName(9), "player");
  // These layers need to exist, but their numbers are free: an unknown name gives -1, and anything
  // from 0 up passes.
  for (const char* name : {"bullet", "bullet_enemy", "enemy", "support", "shield"})
    EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;

  // Looks both numbers up by name, so the expectations below survive a renumbering of the file.
  auto touch = [](const char* a, const char* b) {
    return LayerMask::LayersCollide(LayerMask::NameToLayer(a), LayerMask::NameToLayer(b));
  };
  // Every contact of a bullet ends it, so bullets may only meet what they are meant to hit.
  EXPECT_TRUE(touch("bullet", "enemy"));
  EXPECT_TRUE(touch("bullet_enemy", "player"));
  EXPECT_TRUE(touch("bullet_enemy", "shield"));
  EXPECT_TRUE(touch("support", "enemy"));
  EXPECT_TRUE(touch("player", "Default")) << "the station gates see the train";
  // Naming std::pair in the first entry gives the braced list its element type; the rest can then
  // be plain braces.
  for (auto [a, b] : {std::pair{"bullet", "player"},
                      {"bullet", "bullet"},
                      {"bullet", "shield"},
                      {"bullet", "support"},
                      {"bullet", "Default"},
                      {"bullet_enemy", "enemy"},
                      {"bullet_enemy", "support"},
                      {"bullet_enemy", "Default"},
                      {"support", "player"}})
    EXPECT_FALSE(touch(a, b)) << a << " / " << b;
}

TEST_F(LayerTest, BadFilesAreRejectedWithFileMemberAndReasonAndChangeNothing) {
  // Loaded first so that there is something to lose: "foe" on layer 7 appears in none of the bad
  // texts and would vanish if one of them replaced the table, even in part.
  ASSERT_TRUE(LayerMask::LoadJson(R"({"layers": [{"number": 0, "name": "Default"}, {"number": 7, "name": "foe"}]})",
                                  "good.json"));
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages have the form file, member path, reason. Indexes in the path count from 0, so the
  // second layer is layers[1]. For a duplicate, the path names the later entry and the reason
  // names the earlier one. A fault in the document as a whole is reported as (document).
  const Case cases[] = {
      {"{", "bad.json: (document): not valid JSON"},
      {"[]", "bad.json: (document): must be an object"},
      {R"({"layer": []})", "bad.json: layer: unknown member"},
      {R"({"collisions": {}})", "bad.json: layers: missing or not an array"},
      {R"({"layers": [{"number": 32, "name": "x"}]})", "bad.json: layers[0].number: 32 is outside 0..31"},
      {R"({"layers": [{"number": 1.5, "name": "x"}]})", "bad.json: layers[0].number: missing or not an integer"},
      {R"({"layers": [{"number": 1}]})", "bad.json: layers[0].name: missing, empty or not a string"},
      {R"({"layers": [{"number": 1, "name": "x", "colour": 3}]})", "bad.json: layers[0].colour: unknown member"},
      {R"({"layers": [{"number": 1, "name": "x"}, {"number": 2, "name": "x"}]})",
       "bad.json: layers[1].name: \"x\" is already layer 1"},
      {R"({"layers": [{"number": 1, "name": "x"}, {"number": 1, "name": "y"}]})",
       "bad.json: layers[1].number: layer 1 is already named \"x\""},
      {R"({"layers": [{"number": 1, "name": "x"}], "collisions": {"y": []}})",
       "bad.json: collisions.y: no layer has this name"},
      {R"({"layers": [{"number": 1, "name": "x"}], "collisions": {"x": ["x", "z"]}})",
       "bad.json: collisions.x[1]: \"z\" is not a layer name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LayerMask::LoadJson(c.text, "bad.json", &error)) << c.text;
    // Searches for the message within the error text, so the loader may add more around it.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  EXPECT_EQ(LayerMask::NameToLayer("foe"), 7) << "the good table is still in place";

  // The capture has to exist before the load. No error string is passed this time, so the reason
  // must reach the log instead.
  LogCapture log;
  EXPECT_FALSE(LayerMask::LoadFile("/nonexistent/layers.json"));
  EXPECT_TRUE(log.Contains("/nonexistent/layers.json: (file): cannot be opened")) << "logged when not asked for";
}

TEST_F(LayerTest, CollisionListsRestrictBothWays) {
  // One layer has a list: "shot" may touch "foe" and nothing else. "foe" and "hero" have none,
  // which leaves their other pairs as they were.
  ASSERT_TRUE(LayerMask::LoadJson(R"({"layers": [{"number": 0, "name": "Default"}, {"number": 6, "name": "shot"},
      {"number": 8, "name": "foe"}, {"number": 9, "name": "hero"}], "collisions": {"shot": ["foe"]}})",
                                  "t.json"));
  EXPECT_TRUE(LayerMask::LayersCollide(6, 8));
  EXPECT_FALSE(LayerMask::LayersCollide(6, 9));
  EXPECT_FALSE(LayerMask::LayersCollide(9, 6)) << "a list also rules the other side out";
  // A listed layer does not touch even itself unless its own list says so.
  EXPECT_FALSE(LayerMask::LayersCollide(6, 6));
  EXPECT_TRUE(LayerMask::LayersCollide(8, 9)) << "unlisted layers touch everything else";
  // Layer 31 has no name in this table, yet it still collides; names and the matrix are
  // independent.
  EXPECT_TRUE(LayerMask::LayersCollide(9, 31));
}

TEST_F(LayerTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4) << "built in before any file";
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  // Layer 3 is a valid number without a built-in name, while -1 and 32 lie just outside 0..31. All
  // three give an empty string, so a caller cannot tell an unnamed layer from an invalid one by
  // the result.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  LogCapture log;
  // "Default" gives bit 0 and "UI" bit 5, together 33. The unknown name adds no bit; shifting by
  // its -1 would be undefined.
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), 1 | 1 << 5);
  EXPECT_TRUE(log.Contains("\"nope\"")) << "a misspelt layer name is reported";
}

TEST_F(LayerTest, NamedLayerFollowsEveryNewTable) {
  // Made before any table knows the name and kept through all the loads below, so the index cannot
  // be settled once at construction. It has to move from -1 to 9, then to 3, and back to -1 on the
  // reset. Being static, it also outlives this test and the tables set up here.
  static const NamedLayer shot("shot");
  EXPECT_EQ(shot.index(), -1) << "not among the built-in layers";
  ASSERT_TRUE(LayerMask::LoadJson(R"({"layers": [{"number": 0, "name": "Default"}, {"number": 9, "name": "shot"}]})",
                                  "a.json"));
  EXPECT_EQ(shot.index(), 9);
  ASSERT_TRUE(LayerMask::LoadJson(R"({"layers": [{"number": 0, "name": "Default"}, {"number": 3, "name": "shot"}]})",
                                  "b.json"));
  EXPECT_EQ(shot.index(), 3);
  LayerMask::ResetToBuiltIn();
  EXPECT_EQ(shot.index(), -1);
}

}  // namespace
