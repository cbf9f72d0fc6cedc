#pragma once
// Figures of the last frames that the stats overlay and the render benchmark show: smoothed
// frame rate, game tick cost, drawing cost and what was drawn.

namespace desktop {

struct FrameStats {
  float fps = 0.f;
  float tickMilliseconds = 0.f;  // game ticks run in the last frame, all of them
  float drawMilliseconds = 0.f;  // building and submitting the picture, present excluded
  int ticksLastFrame = 0;
  int objects = 0;
  int renderers = 0;
  int particles = 0;
  int triangles = 0;
  int submissions = 0;
  int cachedTexts = 0;
  double droppedSeconds = 0.0;

  // Exponential smoothing so the overlay is readable.
  static float Smooth(float previous, float sample) {
    return previous == 0.f ? sample : previous * 0.9f + sample * 0.1f;
  }
};

}  // namespace desktop
