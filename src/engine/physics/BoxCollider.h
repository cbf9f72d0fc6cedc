#pragma once
// A box of `size` around `center` (local space), turned with the transform's world rotation and
// stretched by the absolute lossy scale; a flipped sprite (scale x −1) keeps its box.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) { size_ = size; }

  WorldShape ShapeAt(const WorldPose& pose) const override;

 private:
  Vector3 center_{0.f};
  Vector3 size_{1.f};
};

}  // namespace engine
