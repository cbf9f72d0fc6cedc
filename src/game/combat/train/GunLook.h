#pragma once
// Lays the main gun's turret picture along its shots as the camera sees them: the turret turns
// about the gun's pivot so its barrel points the way the gun aims and its tip sits where the
// shots leave, shortening as the gun turns into the depth. Drawing only: nothing reads the
// picture back; posts and hears no events.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

class GunLook : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> pivot;   // turns to aim (the gun's Root)
  engine::Ref<engine::Transform> muzzle;  // where shots leave (the gun's BulletSpawnPos)
  // The gun's rig; its bone `tipBone` marks the barrel's tip in the picture's box (the picture
  // points left, its barrel level with the tip).
  engine::Ref<engine::SkeletonAnimation> rig;
  std::string tipBone = "tip";

  void LateUpdate() override;
};
