#pragma once
// A sphere around `center` (local space). Its world radius is `radius` times the largest
// absolute component of the transform's lossy scale, as in the original engine.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  WorldShape ShapeAt(const WorldPose& pose) const override;

 private:
  Vector3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace engine
