#pragma once
// Draws the ads network's in-house advertisement over everything: full screen with its kind,
// countdown and, once allowed, a close button; and the banner strip while one is shown. While a
// full-screen ad is up it takes every click and key (the game underneath gets none). Reads the
// network's AdScreen and calls its PressClose / PressAd / ClickBanner.

#include "app/desktop/Painter.h"
#include "app/desktop/ViewFit.h"

namespace engine {
class Engine;
}

namespace desktop {

class TextCache;

class AdOverlay {
 public:
  // A full-screen advertisement is on screen (input goes to it).
  bool Covering(engine::Engine& engine) const;
  void Draw(engine::Engine& engine, Painter& painter, TextCache& text, const ViewFit& fit, int windowWidth,
            int windowHeight);
  // A click at a window point. True when the ad layer took it (always, while covering).
  bool Click(engine::Engine& engine, engine::Vector2 windowPoint);
  // Keyboard or controller "confirm"/"back" while covering: closes when allowed.
  bool Close(engine::Engine& engine);
  // Where the last Draw put the close button (empty until it may be pressed).
  const PixelRect& closeButton() const { return closeButton_; }

 private:
  PixelRect closeButton_{};
  PixelRect adArea_{};
  PixelRect bannerArea_{};
  bool bannerShown_ = false;
};

}  // namespace desktop
