/*
 * Reads both frame deltas once, then steps each active and enabled animator with the one its
 * unscaledTime flag picks.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatorSystem::PostUpdate() {
  const float scaled = engine_.deltaTime();
  const float unscaled = engine_.unscaledDeltaTime();
  animators_.ForEach([&](Animator& a) {
    if (a.isActiveAndEnabled()) a.UpdateAnimator(a.unscaledTime() ? unscaled : scaled);
  });
}

}  // namespace engine
