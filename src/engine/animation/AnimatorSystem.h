#pragma once
// Advances every active and enabled Animator once a frame, in the PostUpdate slot (Order 400,
// after routines), in the order they were enabled.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return 400; }
  void PostUpdate() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
