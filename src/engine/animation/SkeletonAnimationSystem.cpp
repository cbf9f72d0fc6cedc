/*
 * Reads the scaled and unscaled frame times once, before the walk, then steps each active skeleton
 * with the one it asks for.
 */
#include "engine/animation/SkeletonAnimationSystem.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace engine {

void SkeletonAnimationSystem::PostUpdate() {
  const float scaled = engine_.deltaTime();
  const float unscaled = engine_.unscaledDeltaTime();
  skeletons_.ForEach([&](SkeletonAnimation& s) {
    if (s.isActiveAndEnabled()) s.UpdateSkeleton(s.unscaledTime() ? unscaled : scaled);
  });
}

}  // namespace engine
