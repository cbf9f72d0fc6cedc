#include "game/combat/train/GunLook.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using engine::Vector3;

void GunLook::LateUpdate() {
  engine::Transform* from = pivot.Get();
  engine::Transform* to = muzzle.Get();
  engine::SkeletonAnimation* skeleton = rig.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!from || !to || !skeleton || !skeleton->valid() || !camera) return;
  const engine::Bone* tip = skeleton->skeleton().FindBone(tipBone);
  if (!tip) return;
  // Work in the camera's picture plane: the shot's path from the pivot seen square on.
  const engine::Transform* eye = camera->transform();
  const Vector3 forward = eye->forward();
  Vector3 shot = to->position() - from->position();
  shot -= forward * glm::dot(shot, forward);
  const float reach = glm::length(shot);
  const float barrel = glm::length(to->localPosition());  // the pivot-to-tip length at rest
  if (reach < 1e-4f || barrel < 1e-4f) return;
  // The picture's +x runs back from the barrel; aiming right it is mirrored, not upside down.
  const Vector3 back = -shot / reach;
  Vector3 up = glm::cross(forward, back);
  const float mirror = glm::dot(up, eye->up()) < 0.f ? -1.f : 1.f;
  up *= mirror;
  // World up is foreshortened as the camera sees it: the picture keeps the height it stands at.
  const float lean = glm::dot(engine::Vectors::up, forward);
  const float tall = std::sqrt(std::max(0.f, 1.f - lean * lean));
  const float shorten = reach / barrel;
  transform()->SetRotation(engine::Quaternions::LookRotation(forward, up));
  transform()->SetLocalScale(Vector3(shorten * mirror, tall, 1.f));
  // The turret turns about the point `barrel` behind the tip, which stays on the gun's pivot.
  const float pivotX = tip->x + barrel, pivotY = tip->y;
  transform()->SetPosition(from->position() - back * (pivotX * shorten) - up * (pivotY * tall));
}
