#pragma once
// A synthetic battle for measuring the desktop's drawing: a camera like the game's, 400 sprites
// of every shape walking about and 3,000 small bullets flying and wrapping at the edges. It
// builds into an engine and moves by game time, so a frame costs what a busy level would.

namespace engine {
class Engine;
}

namespace desktop {

class RenderBench {
 public:
  static constexpr int kSprites = 400;
  static constexpr int kBullets = 3000;
  // Builds the camera, sprites and bullets in the engine's active scene.
  static void Build(engine::Engine& engine);
};

}  // namespace desktop
