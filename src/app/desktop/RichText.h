#pragma once
// The colour tags screen texts carry ("Daily Login Rewards  <color=#f6e19c>3 </color>/ 7"): one
// line split into runs of one colour each, so the window draws the tagged part in its colour and
// never shows the tag itself. Only <color=#rrggbb> / <color=#rrggbbaa> and </color> are tags
// (nesting restores the outer colour); anything else, a malformed tag included, is plain text.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

struct TextRun {
  std::string_view text;
  engine::Color color;
};

// Replaces `runs` with the runs of `line` (no '\n' in it); `base` is the label's own colour, and
// a tag's alpha is multiplied by base's so fades still apply. Reuses the vectors' storage.
void SplitColorRuns(std::string_view line, const engine::Color& base, std::vector<TextRun>& runs,
                    std::vector<engine::Color>& colourStack);

// Whether `text` holds a colour tag at all (plain labels skip the split).
bool HasColorTags(std::string_view text);

}  // namespace desktop
