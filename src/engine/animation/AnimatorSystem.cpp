#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (updating_) {
    *it = nullptr;
    needsCompaction_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::PostUpdate() {
  updating_ = true;
  const float scaled = engine_.deltaTime();
  const float unscaled = engine_.unscaledDeltaTime();
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->UpdateAnimator(a->unscaledTime() ? unscaled : scaled);
  }
  updating_ = false;
  if (needsCompaction_) {
    std::erase(animators_, nullptr);
    needsCompaction_ = false;
  }
}

}  // namespace engine
