#include "engine/animation/SkeletonAnimationSystem.h"

#include <algorithm>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace engine {

void SkeletonAnimationSystem::Register(SkeletonAnimation* skeleton) {
  if (std::find(skeletons_.begin(), skeletons_.end(), skeleton) == skeletons_.end()) skeletons_.push_back(skeleton);
}

void SkeletonAnimationSystem::Unregister(SkeletonAnimation* skeleton) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), skeleton);
  if (it == skeletons_.end()) return;
  if (updating_) {
    *it = nullptr;  // compacted after the pass, so indices stay put while it runs
    needsCompaction_ = true;
  } else {
    skeletons_.erase(it);
  }
}

size_t SkeletonAnimationSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(skeletons_.begin(), skeletons_.end(), [](auto* s) { return s; }));
}

void SkeletonAnimationSystem::PostUpdate() {
  updating_ = true;
  const float scaled = engine_.deltaTime();
  const float unscaled = engine_.unscaledDeltaTime();
  // Skeletons enabled by a listener during the pass start next frame.
  for (size_t i = 0, n = skeletons_.size(); i < n; ++i) {
    SkeletonAnimation* s = skeletons_[i];
    if (!s || !s->isActiveAndEnabled()) continue;
    s->UpdateSkeleton(s->unscaledTime() ? unscaled : scaled);
  }
  updating_ = false;
  if (needsCompaction_) {
    std::erase(skeletons_, nullptr);
    needsCompaction_ = false;
  }
}

}  // namespace engine
