#pragma once
// A 2-D affine transform, as a bone's world transform is kept: x' = a x + b y + tx,
// y' = c x + d y + ty.

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
  float tx = 0.f, ty = 0.f;

  // Translate, then rotate (degrees, counter-clockwise), then scale: a bone's local transform.
  static Affine2 FromPose(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    const float r = rotationDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
  }
  static Affine2 Scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // The linear part only: for directions and half extents.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  // Identity when the transform cannot be inverted (a bone scaled to nothing).
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float k = 1.f / det;
    const float ia = d * k, ib = -b * k, ic = -c * k, id = a * k;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
  }
};

}  // namespace engine
