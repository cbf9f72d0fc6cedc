/*
 * Stores a polyline's points and converts them to world space when asked, so the world box follows
 * the object while the points are local.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  points_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0.f));
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
  if (index < 0 || index >= positionCount()) return;
  points_[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.f);
  return points_[static_cast<size_t>(index)];
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  // Starts as a zero-size box on the first point, so the world origin is not drawn in unless the
  // line reaches it.
  Bounds b{GetWorldPosition(0), Vector3(0.f)};
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(GetWorldPosition(i));
  return b;
}

}  // namespace engine
