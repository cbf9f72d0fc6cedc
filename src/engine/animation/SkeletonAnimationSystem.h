#pragma once
// Advances every active and enabled SkeletonAnimation once a frame, in the PostUpdate slot
// (Order 200, after tweens, before routines), in the order they were enabled.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class SkeletonAnimation;

class SkeletonAnimationSystem : public EngineSystem {
 public:
  explicit SkeletonAnimationSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return 200; }
  void PostUpdate() override;

  void Register(SkeletonAnimation* skeleton);
  void Unregister(SkeletonAnimation* skeleton);
  size_t activeCount() const;

 private:
  Engine& engine_;
  std::vector<SkeletonAnimation*> skeletons_;
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
