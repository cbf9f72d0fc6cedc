#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
  return ContactGeometry::Sphere(ContactGeometry::PoseOf(*transform()), center_, radius_);
}

}  // namespace engine
