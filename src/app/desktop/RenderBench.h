#pragma once
// A crowded fight for measuring the desktop's drawing: the real play scene with 400 of the
// game's own enemies (every common kind, health bars included) across the field and 3,000 of its
// bullets flying over them. Their game behaviours and colliders are switched off and they drift
// by real time, so the crowd is the same for every frame measured, whatever the level is doing.

namespace engine {
class Engine;
}

namespace desktop {

class RenderBench {
 public:
  static constexpr int kEnemies = 400;
  static constexpr int kBullets = 3000;
  // Frames of the play scene before the crowd comes in, so its screens have settled.
  static constexpr int kSettleFrames = 60;
  // Frames waited for the play scene before giving up.
  static constexpr int kMaxWaitFrames = 3000;

  // Call once a frame. Adds the crowd once the play scene has run kSettleFrames; true from then on.
  bool Step(engine::Engine& engine);
  bool populated() const { return populated_; }

 private:
  void Populate(engine::Engine& engine);

  int playFrames_ = 0;
  bool populated_ = false;
};

}  // namespace desktop
