#pragma once
// Size of the drawing surface in pixels, set by the front end (the window's logical size, or a
// fixed size headless). Screen coordinates everywhere in the engine have their origin at the
// bottom-left corner with y up; a front end whose windows count y downwards flips it.

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Non-positive sizes are ignored: a minimised window must not make every projection divide by 0.
  static void SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
  }
  static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
};

}  // namespace engine
