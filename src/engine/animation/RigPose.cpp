#include "engine/animation/RigPose.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"

namespace engine {

Skeleton* RigPose::Pose(SkeletonAnimation* skeletonAnimation, Animator* animator) {
  if (skeletonAnimation && !skeletonAnimation->valid()) skeletonAnimation = nullptr;
  if (animator && (!animator->valid() || !animator->skeleton())) animator = nullptr;
  Skeleton* skeleton = skeletonAnimation ? &skeletonAnimation->skeleton() : animator ? animator->skeleton() : nullptr;
  if (!skeleton || skeleton->bones().empty()) return nullptr;
  skeleton->ResetPose();
  if (skeletonAnimation) skeletonAnimation->state().ApplyPose(*skeleton);
  // The animator's timelines name bones by their index in its own rig: only lay them over a
  // skeleton of the same rig.
  if (animator && animator->skeleton()->data() == skeleton->data()) animator->ApplyPose(*skeleton);
  skeleton->UpdateWorldTransform();
  return skeleton;
}

}  // namespace engine
