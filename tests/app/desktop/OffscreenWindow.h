#pragma once
// A software renderer drawing into memory with the window's painter and text cache, so tests can
// draw the front end's passes of a real scene without a display.

#include <SDL.h>

#include <memory>

#include "app/desktop/Painter.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/ViewFit.h"

namespace desktop::testing {

class OffscreenWindow {
 public:
  OffscreenWindow(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    text_ = std::make_unique<TextCache>(renderer_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  ~OffscreenWindow() {
    text_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  Painter& painter() { return *painter_; }
  TextCache& text() { return *text_; }
  ViewFit fit() const { return FitView(width_, height_); }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextCache> text_;
};

}  // namespace desktop::testing
