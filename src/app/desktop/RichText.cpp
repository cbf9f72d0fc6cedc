/*
 * Scans a line once from left to right and cuts it at each valid tag. An opening tag pushes its
 * colour on a stack and a closing tag pops it, so the top is the colour of the text being passed.
 * The runs are views into the caller's line, so that text must outlive them.
 */
#include "app/desktop/RichText.h"

#include <optional>

namespace desktop {

namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<engine::Color> OpeningTag(std::string_view text, const engine::Color& base, size_t& length) {
  if (text.substr(0, kOpen.size()) != kOpen) return std::nullopt;
  const size_t end = text.find('>', kOpen.size());
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view hex = text.substr(kOpen.size(), end - kOpen.size());
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channel[4] = {0.f, 0.f, 0.f, 1.f};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two hex digits make one channel: "f6" is 15 * 16 + 6 = 246, so about 0.965. With six digits
    // the fourth channel keeps its 1, which leaves the base's alpha as it is.
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  length = end + 1;
  return engine::Color{channel[0], channel[1], channel[2], channel[3] * base.a};
}

}  // namespace

bool HasColorTags(std::string_view text) {
  return text.find(kOpen) != std::string_view::npos || text.find(kClose) != std::string_view::npos;
}

void SplitColorRuns(std::string_view line, const engine::Color& base, std::vector<TextRun>& runs,
                    std::vector<engine::Color>& colourStack) {
  runs.clear();
  colourStack.clear();
  colourStack.push_back(base);
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    // Must run before the stack changes, since the text takes the colour on top. Neighbouring tags
    // have nothing between them and add no run.
    if (end > runStart) runs.push_back({line.substr(runStart, end - runStart), colourStack.back()});
  };
  for (size_t i = 0; i < line.size();) {
    if (line[i] != '<') {
      ++i;
      continue;
    }
    size_t length = 0;
    if (std::optional<engine::Color> colour = OpeningTag(line.substr(i), base, length)) {
      flush(i);
      colourStack.push_back(*colour);
      i += length;
      runStart = i;
    } else if (line.substr(i, kClose.size()) == kClose && colourStack.size() > 1) {
      flush(i);
      colourStack.pop_back();
      i += kClose.size();
      runStart = i;
    } else {
      // A '<' that starts no valid tag, or a closing tag with nothing open, stays in the current
      // run as text.
      ++i;
    }
  }
  flush(line.size());
}

}  // namespace desktop
