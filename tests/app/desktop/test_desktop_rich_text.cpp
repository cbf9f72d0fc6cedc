// Colour tags in screen texts become coloured runs; malformed or unknown tags stay text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/RichText.h"

namespace {

using desktop::TextRun;
using engine::Color;

// Splits a table of lines with SplitColorRuns and compares each run's text and colour with the
// expected ones, then checks HasColorTags on one tagged and one plain string.
TEST(RichText, ColourTagsSplitALineIntoRunsAndAnythingElseStaysText) {
  const Color base{1.f, 1.f, 1.f, 0.5f};
  const Color gold{0xf6 / 255.f, 0xe1 / 255.f, 0x9c / 255.f, 0.5f};
  // Eight digits carry an alpha that multiplies the base's: 0x80 / 255 is about 0.502, times 0.5
  // gives about 0.251.
  const Color red{1.f, 0.f, 0.f, 0.5f * (0x80 / 255.f)};
  struct Expected {
    std::string text;
    Color color;
  };
  struct Case {
    std::string line;
    std::vector<Expected> runs;
  };
  // In the nested line, closing red returns to gold and closing gold returns to base.
  const Case cases[] = {
      {"Daily Login Rewards  <color=#f6e19c>3 </color>/ 7",
       {{"Daily Login Rewards  ", base}, {"3 ", gold}, {"/ 7", base}}},
      {"<color=#F6E19C>a<color=#ff000080>b</color>c</color>d", {{"a", gold}, {"b", red}, {"c", gold}, {"d", base}}},
      {"plain", {{"plain", base}}},
      {"<color=#f6e1>x</color>", {{"<color=#f6e1>x</color>", base}}},  // short colour: not a tag
      {"<color=#zzzzzz>x", {{"<color=#zzzzzz>x", base}}},
      {"<b>x</b> </color>", {{"<b>x</b> </color>", base}}},  // no open colour to close
      {"<color=#f6e19c", {{"<color=#f6e19c", base}}},
      {"<color=#f6e19c></color>", {}},
  };
  // Shared by every case, so runs left over from one line would spoil the next line's count.
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    desktop::SplitColorRuns(c.line, base, runs, stack);
    // Stops the test on a mismatch, because the loop indexes both lists with one i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_FLOAT_EQ(runs[i].color.r, c.runs[i].color.r);
      EXPECT_FLOAT_EQ(runs[i].color.g, c.runs[i].color.g);
      EXPECT_FLOAT_EQ(runs[i].color.b, c.runs[i].color.b);
      EXPECT_FLOAT_EQ(runs[i].color.a, c.runs[i].color.a);
    }
  }
  EXPECT_TRUE(desktop::HasColorTags("a <color=#ffffff>b"));
  EXPECT_FALSE(desktop::HasColorTags("Day 3"));
}

}  // namespace
