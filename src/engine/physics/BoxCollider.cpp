/*
 * Derives a box's world shape from the caller's pose, storing no result.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const { return ContactGeometry::Box(pose, center_, size_); }

}  // namespace engine
