/*
 * Pairs one rig's pose with its animation state and steps them over time. Initialize replaces both
 * from the library's data, enabling puts the component on the update system's list, and that
 * system then drives UpdateSkeleton.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/SkeletonAnimationSystem.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The state exists before any rig lookup because Initialize starts by clearing tracks through
// state_, and state() dereferences it even when no rig was given.
SkeletonAnimation::SkeletonAnimation(std::string rig) : state_(std::make_unique<AnimationState>(nullptr)) {
  if (!rig.empty()) Initialize(rig);
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::Initialize(std::string_view rig) {
  state_->ClearTracks();
  rig_.assign(rig);
  AnimationLibrary* library = AnimationLibrary::Current();
  std::shared_ptr<const SkeletonData> data = library ? library->FindSkeleton(rig) : nullptr;
  if (!data) Debug::LogError("skeleton rig '{}' is not in the clip table", rig);
  skeleton_ = Skeleton(data);
  // This is a new object, so references taken earlier from state() dangle from here on.
  state_ = std::make_unique<AnimationState>(data);
  return data != nullptr;
}

void SkeletonAnimation::UpdateSkeleton(float deltaSeconds) {
  state_->Update(deltaSeconds * timeScale_);
  state_->Apply();
}

void SkeletonAnimation::OnEnable() {
  if (Engine* e = Engine::TryCurrent()) e->System<SkeletonAnimationSystem>().Register(this);
}

void SkeletonAnimation::OnDisable() {
  if (Engine* e = Engine::TryCurrent())
    if (auto* system = e->FindSystem<SkeletonAnimationSystem>()) system->Unregister(this);
}

}  // namespace engine
