// The SVG check that guards the art set: good pictures pass, broken ones say what and where.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SvgCheck.h"

namespace {

TEST(SvgCheckTest, AcceptsPicturesAndNamesWhatIsWrongWithBrokenOnes) {
  struct Case {
    const char* text;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {R"(<?xml version="1.0"?><!-- a coin --><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
         <circle cx="32" cy="32" r="30" fill='#fc0'/><g><path d="M0 0L1 1"/></g></svg>)",
       ""},
      {R"(<svg width="10" height="10"></svg>)", ""},
      {R"(<svg viewBox="0 0 64 64"><g><circle r="3"/></svg>)", "</svg> closes nothing that is open"},
      {R"(<svg viewBox="0 0 64 64"><circle r=3/></svg>)", "attribute r is not quoted"},
      {R"(<svg viewBox="0 0 64 64"><circle r="3></svg>)", "attribute r is not closed"},
      {R"(<svg viewBox="0 0 64 64">)", "<svg> is never closed"},
      {R"(<svg width="10"></svg>)", "no viewBox"},
      {R"(<html viewBox="0 0 1 1"></html>)", "not <svg>"},
      {"not a picture at all", "no <svg> element"},
      {"", "no <svg> element"},
      {R"(<svg viewBox="0 0 1 1"></svg><svg viewBox="0 0 1 1"></svg>)", "more than one root"},
      {"<svg viewBox=\"0 0 1 1\">\n\n<!-- open", "comment is not closed (line 3)"},
  };
  for (const Case& c : cases) {
    std::string reason;
    const bool ok = engine::SvgCheck::Check(c.text, reason);
    // An empty reason marks a picture that must pass; on failure the checker's own reason is
    // printed.
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(ok) << c.text << ": " << reason;
    } else {
      EXPECT_FALSE(ok) << c.text;
      // Refusing is not enough: the message must contain the expected words, so a picture refused
      // for another reason fails here.
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    }
  }
}

}  // namespace
