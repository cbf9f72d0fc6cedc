// The strict JSON reader every loader goes through: it reports, it never throws.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"

namespace {

// Feeds ParseJson good and bad text and checks its three results together: the returned bool, the
// document and the error text, which on failure must name a place and leave the document as it
// was.
TEST(JsonTextTest, ReadsDocumentsAndKeepsEqualKeysInSeparateObjects) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(engine::ParseJson(R"({"a":[{"k":1},{"k":2}],"b":{"k":1e300}})", doc, error)) << error;
  EXPECT_EQ(doc["a"][1]["k"], 2);
  EXPECT_TRUE(engine::ParseJson("\xEF\xBB\xBF[1]", doc, error)) << "a leading byte-order mark is allowed";
}

TEST(JsonTextTest, RefusesWhatTheLibraryThrowsOrHidesAndSaysWhere) {
  struct Case {
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"{\"coin\":1e400}", "line 1, column 14: number overflow parsing '1e400'"},
      {"[1,\n -1e999]", "line 2, column 8: number overflow"},
      {"{\"coin\":12,", "line 1, column 12"},
      {"", "line 1, column 1"},
      {"[1] 2", "line 1, column 6"},
      {R"({"hp":1,"hp":2})", "duplicate key \"hp\" in (document)"},
      {R"({"Enemys":[{},{"t":{"hp":1,"hp":2}}]})", "duplicate key \"hp\" in Enemys[1].t"},
      {R"([[0],[1,{"x":0,"x":0}]])", "duplicate key \"x\" in [1][1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    nlohmann::json doc = 7;
    std::string error;
    EXPECT_FALSE(engine::ParseJson(c.text, doc, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    EXPECT_EQ(doc, 7) << "left unchanged";
  }
}

}  // namespace
