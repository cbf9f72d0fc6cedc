#pragma once
// Advances every active and enabled Animator once a frame, in the PostUpdate slot (after
// routines), in the order they were enabled.

#include "engine/animation/UpdateList.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return Place(PostUpdateOrder::Animators); }
  void PostUpdate() override;

  void Register(Animator* animator) { animators_.Add(animator); }
  void Unregister(Animator* animator) { animators_.Remove(animator); }

 private:
  Engine& engine_;
  UpdateList<Animator> animators_;
};

}  // namespace engine
