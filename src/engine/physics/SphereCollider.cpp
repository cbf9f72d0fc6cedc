/*
 * Builds the world-space sphere from the local center and radius.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
  return ContactGeometry::Sphere(pose, center_, radius_);
}

}  // namespace engine
