#include "engine/physics/ContactGeometry.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine::ContactGeometry {

namespace {

// Keeps the box-box test stable when two edges are parallel (their cross product is near zero).
constexpr float kParallelEpsilon = 1e-6f;

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  Vector3 d = a.center - b.center;
  float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& b) {
  Vector3 d = s.center - b.center;
  float distSq = 0.f;
  for (int i = 0; i < 3; ++i) {
    float local = glm::dot(d, b.axes[i]);
    float h = b.halfExtents[i];
    float excess = local > h ? local - h : (local < -h ? local + h : 0.f);
    distSq += excess * excess;
  }
  return distSq <= s.radius * s.radius;
}

// BoxBox below for two boxes along the world axes, where its turn matrix is the identity: the
// same sums in the same order with the matrix's ones and zeros put in, so the answer agrees to
// the last bit (a contact on the edge must not come and go with the path taken). The three
// axes a_i × b_i drop out, their distance being zero.
bool AlignedBoxBox(const WorldShape& a, const WorldShape& b) {
  constexpr float kOn = 1.f + kParallelEpsilon;  // |r| + epsilon on the diagonal, and off it:
  constexpr float kOff = kParallelEpsilon;
  auto weight = [](int k, int i) { return k == i ? kOn : kOff; };
  const Vector3 d = b.center - a.center;
  const float t[3] = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * weight(0, i) + eb[1] * weight(1, i) + eb[2] * weight(2, i);
    if (t[i] > ea[i] + rb) return false;
    const float ra = ea[0] * weight(0, i) + ea[1] * weight(1, i) + ea[2] * weight(2, i);
    if (t[i] > ra + eb[i]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    // a_i × b_i1: distance |t_i2|; a_i × b_i2: distance |t_i1|.
    if (t[i2] > (ea[i1] * kOff + ea[i2] * kOn) + (eb[i2] * kOn + eb[i] * kOff)) return false;
    if (t[i1] > (ea[i1] * kOn + ea[i2] * kOff) + (eb[i] * kOff + eb[i1] * kOn)) return false;
  }
  return true;
}

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  if (a.alongWorldAxes && b.alongWorldAxes) return AlignedBoxBox(a, b);
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
    }
  Vector3 d = b.center - a.center;
  float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    float ra = ea[i];
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float rb = eb[j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  // Axis a_i × b_j, with (i1, i2) and (j1, j2) the other two indices of i and j.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

bool RaySphere(const WorldShape& s, const Vector3& o, const Vector3& dir, float maxDistance, float& distance,
               Vector3& normal) {
  Vector3 m = o - s.center;
  float c = glm::dot(m, m) - s.radius * s.radius;
  if (c <= 0.f) return false;  // starts inside
  float b = glm::dot(m, dir);
  if (b > 0.f) return false;  // outside and pointing away
  float disc = b * b - c;
  if (disc < 0.f) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0.f) t = 0.f;
  if (t > maxDistance) return false;
  distance = t;
  normal = Vectors::Normalized(o + dir * t - s.center);
  return true;
}

bool RayBox(const WorldShape& b, const Vector3& o, const Vector3& dir, float maxDistance, float& distance,
            Vector3& normal) {
  Vector3 rel = o - b.center;
  float lo[3], ld[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    lo[i] = glm::dot(rel, b.axes[i]);
    ld[i] = glm::dot(dir, b.axes[i]);
    if (std::fabs(lo[i]) > b.halfExtents[i]) inside = false;
  }
  if (inside) return false;
  float tMin = 0.f, tMax = maxDistance;
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    float h = b.halfExtents[i];
    if (std::fabs(ld[i]) < 1e-12f) {
      if (std::fabs(lo[i]) > h) return false;
      continue;
    }
    float inv = 1.f / ld[i];
    float t1 = (-h - lo[i]) * inv, t2 = (h - lo[i]) * inv;
    float faceSign = -1.f;  // entering through the -h face when moving toward +
    if (t1 > t2) {
      std::swap(t1, t2);
      faceSign = 1.f;
    }
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
      sign = faceSign;
    }
    if (t2 < tMax) tMax = t2;
    if (tMin > tMax) return false;
  }
  if (axis < 0) return false;
  distance = tMin;
  normal = b.axes[axis] * sign;
  return true;
}

}  // namespace

WorldPose PoseOf(const Transform& transform) {
  WorldPose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
  for (const Transform* p = transform.parent(); p; p = p->parent()) {
    // A holder at the origin, unturned and unscaled (a pool's, a scene's root), gives back the
    // pose it is handed: composing with it would only turn a -0 into a 0.
    if (p->localPosition() == Vectors::zero && p->localRotation() == Quaternions::identity &&
        p->localScale() == Vectors::one)
      continue;
    pose.position = p->localPosition() + p->localRotation() * (p->localScale() * pose.position);
    pose.rotation = p->localRotation() * pose.rotation;
    pose.scale = p->localScale() * pose.scale;
  }
  return pose;
}

WorldShape Box(const WorldPose& pose, const Vector3& localCenter, const Vector3& size) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.center = Place(pose, localCenter);
  s.halfExtents = glm::abs(size * pose.scale) * 0.5f;
  glm::mat3 m = glm::mat3_cast(pose.rotation);
  s.axes[0] = m[0];
  s.axes[1] = m[1];
  s.axes[2] = m[2];
  s.alongWorldAxes = s.axes[0] == Vectors::right && s.axes[1] == Vectors::up && s.axes[2] == Vectors::forward;
  return s;
}

Aabb BoxBoundsOf(const WorldShape& shape) {
  Vector3 e = glm::abs(shape.axes[0]) * shape.halfExtents.x + glm::abs(shape.axes[1]) * shape.halfExtents.y +
              glm::abs(shape.axes[2]) * shape.halfExtents.z;
  return {shape.center - e, shape.center + e};
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.type == ShapeType::Sphere) return b.type == ShapeType::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
  return b.type == ShapeType::Sphere ? SphereBox(b, a) : BoxBox(a, b);
}

bool RayEnter(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
              float& distance, Vector3& normal) {
  return shape.type == ShapeType::Sphere ? RaySphere(shape, origin, direction, maxDistance, distance, normal)
                                         : RayBox(shape, origin, direction, maxDistance, distance, normal);
}

}  // namespace engine::ContactGeometry
