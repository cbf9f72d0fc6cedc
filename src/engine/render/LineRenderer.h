#pragma once
// A polyline (lasers, aim lines): points in world space or in the object's local space, with a
// width and colour that run from the first point to the last.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Colors::white;
  Color endColor = Colors::white;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Growing keeps the old points and adds zeros; shrinking drops the last ones.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (and read as zero), never a crash.
  void SetPosition(int index, const Vector3& point);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { points_ = points; }
  const std::vector<Vector3>& positions() const { return points_; }
  // Point `index` in world space whatever `useWorldSpace` says.
  Vector3 GetWorldPosition(int index) const;

  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(const Color& color) { startColor = endColor = color; }

  Bounds bounds() const override;

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
