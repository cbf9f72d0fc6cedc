#pragma once
// Where the game's picture sits in the window. The picture keeps the window's aspect while it is
// between the narrowest and widest aspects the game lays out for (4:3 and 21:9 phones), and is
// letterboxed beyond them. UI is laid out on a logical canvas 720 units high whose width follows
// the picture's aspect (1280 at 16:9).

#include "engine/core/Math.h"

namespace desktop {

struct ViewFitSettings {
  float minimumAspect = 4.f / 3.f;
  float maximumAspect = 21.f / 9.f;
  float logicalHeight = 720.f;
};

struct ViewFit {
  // The picture in window pixels.
  int x = 0, y = 0, width = 1, height = 1;
  // Logical canvas size and window pixels per logical unit.
  float logicalWidth = 1280.f, logicalHeight = 720.f, scale = 1.f;

  float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  bool Contains(float windowX, float windowY) const {
    return windowX >= x && windowY >= y && windowX < x + width && windowY < y + height;
  }
  // Window pixels to logical canvas units (origin top left, y down) and back.
  engine::Vector2 WindowToLogical(float windowX, float windowY) const {
    return {(windowX - x) / scale, (windowY - y) / scale};
  }
  engine::Vector2 LogicalToWindow(float logicalX, float logicalY) const {
    return {x + logicalX * scale, y + logicalY * scale};
  }
};

ViewFit FitView(int windowWidth, int windowHeight, const ViewFitSettings& settings = {});

}  // namespace desktop
