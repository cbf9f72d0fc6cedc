#pragma once
// Advances every active and enabled SkeletonAnimation once a frame, in the PostUpdate slot
// (after tweens, before routines), in the order they were enabled.

#include "engine/animation/UpdateList.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class SkeletonAnimation;

class SkeletonAnimationSystem : public EngineSystem {
 public:
  explicit SkeletonAnimationSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return Place(PostUpdateOrder::SkeletonAnimation); }
  void PostUpdate() override;

  void Register(SkeletonAnimation* skeleton) { skeletons_.Add(skeleton); }
  void Unregister(SkeletonAnimation* skeleton) { skeletons_.Remove(skeleton); }

 private:
  Engine& engine_;
  UpdateList<SkeletonAnimation> skeletons_;
};

}  // namespace engine
