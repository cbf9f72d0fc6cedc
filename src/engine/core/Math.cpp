/*
 * Converts rotations to Euler degrees and builds them from a forward and an up direction, both
 * through a 3x3 matrix. Each has a fallback where the angles or axes are not unique: pitch near 90
 * degrees either way, and forward parallel to up.
 */
#include "engine/core/Math.h"

namespace engine::Quaternions {

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0.
  if (d >= 360.f) d -= 360.f;
  return d;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sinX = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sinX = Mathf::Clamp(sinX, -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vectors::Normalized(forward);
  if (glm::dot(f, f) < 1e-10f) return identity;
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // forward parallel to up: pick any perpendicular right axis
    r = glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine::Quaternions
