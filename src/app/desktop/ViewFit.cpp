/*
 * Clamps the window's aspect to the allowed range, centres the largest picture of that aspect, and
 * derives the logical scale from its height.
 */
#include "app/desktop/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace desktop {

ViewFit FitView(int windowWidth, int windowHeight, const ViewFitSettings& settings) {
  ViewFit fit;
  // A zero-sized window counts as one pixel, which keeps the aspect division defined.
  const int w = std::max(1, windowWidth);
  const int h = std::max(1, windowHeight);
  const float windowAspect = static_cast<float>(w) / static_cast<float>(h);
  const float aspect = std::clamp(windowAspect, settings.minimumAspect, settings.maximumAspect);
  if (windowAspect > aspect) {
    // Too wide: bars left and right.
    fit.height = h;
    fit.width = std::max(1, static_cast<int>(std::lround(h * aspect)));
  } else {
    // Too tall (or exact): bars above and below.
    fit.width = w;
    // With default settings a 1000x1000 window gets height 750, y 125 and logical width 960.
    fit.height = std::max(1, static_cast<int>(std::lround(w / aspect)));
  }
  fit.x = (w - fit.width) / 2;
  fit.y = (h - fit.height) / 2;
  fit.logicalHeight = settings.logicalHeight;
  fit.scale = static_cast<float>(fit.height) / settings.logicalHeight;
  fit.logicalWidth = static_cast<float>(fit.width) / fit.scale;
  return fit;
}

}  // namespace desktop
