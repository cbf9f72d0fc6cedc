#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
  return ContactGeometry::Box(ContactGeometry::PoseOf(*transform()), center_, size_);
}

}  // namespace engine
