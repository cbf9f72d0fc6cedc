#pragma once
// Checks that a text is a well-formed SVG picture before anything rasterises it: balanced XML
// elements with quoted attributes, one root element named "svg" that gives its size (a viewBox,
// or a width and a height). Rasterisers tend to draw nothing for a broken file instead of saying
// so; this says what is wrong and where.

#include <string>
#include <string_view>

namespace engine {

struct SvgCheck {
  // True when `text` is a picture we can use; otherwise false with the reason and its line.
  static bool Check(std::string_view text, std::string& reason);
  // The root element's drawing area (x, y, width, height): its viewBox, else 0, 0 and its width
  // and height. False when it gives neither (Check refuses such a file).
  static bool ViewBox(std::string_view text, float box[4]);
};

}  // namespace engine
