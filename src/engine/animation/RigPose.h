#pragma once
// The bones a front end draws for one object, posed on demand for the frame being drawn: the
// skeleton animation's tracks first, then the animator's current clip over them. Nothing here
// runs unless a front end asks, so a headless run pays nothing for poses nobody sees; posing
// writes only the bones' animated offsets and world transforms, which game code never reads.

namespace engine {

class Animator;
class Skeleton;
class SkeletonAnimation;

struct RigPose {
  // The skeleton to draw (the skeleton animation's when there is one, else the animator's own),
  // posed now; null when neither is given or neither has bones.
  static Skeleton* Pose(SkeletonAnimation* skeletonAnimation, Animator* animator);
};

}  // namespace engine
