#pragma once
// Axis-aligned box in world space: what a renderer covers, for culling and sorting.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0.f};
  Vector3 size{0.f};

  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // Grows the box to hold p.
  void Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    size = hi - lo;
  }
};

}  // namespace engine
