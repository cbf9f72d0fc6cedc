#pragma once
// Collider shapes placed in world space and the exact tests the physics world runs on them:
// overlap of two shapes and where a ray enters one. Spheres and oriented boxes only, which is
// all the game's colliders use. Plain data and free functions; no engine objects involved.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Aabb {
  Vector3 min{0.f};
  Vector3 max{0.f};
};

enum class ShapeType : uint8_t { Sphere, Box };

struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  // A box whose axes are exactly the world's (an unturned collider, like a standing enemy's):
  // two of them take a shorter overlap test with the same answer.
  bool alongWorldAxes = false;
  Vector3 center{0.f};
  float radius = 0.f;                                                 // sphere
  Vector3 halfExtents{0.f};                                           // box, along its own axes
  Vector3 axes[3] = {Vectors::right, Vectors::up, Vectors::forward};  // box: its x, y, z in world space
};

// World position, rotation and lossy scale of a transform, from one walk up its parents.
struct WorldPose {
  Vector3 position{0.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 scale{1.f};
};

namespace ContactGeometry {

WorldPose PoseOf(const Transform& transform);

// A point given in the pose's local space, in world space. Inline with the sphere's shape and
// bounds: the physics step works them out for every bullet.
inline Vector3 Place(const WorldPose& pose, const Vector3& local) {
  if (local.x == 0.f && local.y == 0.f && local.z == 0.f) return pose.position;  // the usual case
  return pose.position + pose.rotation * (pose.scale * local);
}

inline WorldShape Sphere(const WorldPose& pose, const Vector3& localCenter, float radius) {
  WorldShape s;
  s.type = ShapeType::Sphere;
  s.center = Place(pose, localCenter);
  Vector3 a = glm::abs(pose.scale);
  s.radius = std::fabs(radius) * std::max(a.x, std::max(a.y, a.z));
  return s;
}
WorldShape Box(const WorldPose& pose, const Vector3& localCenter, const Vector3& size);

Aabb BoxBoundsOf(const WorldShape& shape);
inline Aabb BoundsOf(const WorldShape& shape) {
  if (shape.type != ShapeType::Sphere) return BoxBoundsOf(shape);
  Vector3 r(shape.radius);
  return {shape.center - r, shape.center + r};
}
inline bool IsFinite(const Aabb& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.y) && std::isfinite(box.max.z);
}
inline bool Overlap(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// Touching counts as overlapping.
bool Overlap(const WorldShape& a, const WorldShape& b);

// Where a ray from `origin` along the unit `direction` enters the shape, within maxDistance.
// A ray that starts inside the shape does not hit it, as in the original engine's casts.
bool RayEnter(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
              float& distance, Vector3& normal);

}  // namespace ContactGeometry
}  // namespace engine
