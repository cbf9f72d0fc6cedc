#pragma once
// Owns the curve of one path tween: the final waypoints (the start inserted when the mover is off
// the first), a uniform Catmull-Rom spline or straight legs through them, a chord-length table
// for constant speed and per-waypoint lengths for "last waypoint passed". Reads no content, posts
// no events; buffers keep their capacity, so a reused path tween builds without allocating.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
 public:
  // Room a path's tables get on their first use: the game's routes have at most a dozen points, so
  // a buffer lent to a longer route than its last one does not grow again.
  static constexpr size_t kRoomPoints = 16;

  // `resolution` samples per waypoint for the speed table and per section for the waypoint
  // lengths (values below 1 count as 1). An empty waypoint list gives a path that stays at
  // `current`.
  void Build(const Vector3& current, const std::vector<Vector3>& waypoints, PathType type, int resolution);
  // Makes the room a first Build of a route of up to kRoomPoints points would make.
  void Reserve(int resolution);

  // Position at a fraction of the path's length (0 = first waypoint, 1 = last, exactly).
  Vector3 PointAtFraction(float fraction) const;
  // Index of the last waypoint passed at that fraction: 0 at or before the start, the last
  // index only at 1.
  int WaypointIndexAt(float fraction) const;

  const std::vector<Vector3>& points() const { return points_; }
  float length() const { return length_; }

 private:
  Vector3 CurvePoint(float q) const;
  Vector3 SectionPoint(int section, float u) const;

  PathType type_ = PathType::CatmullRom;
  std::vector<Vector3> points_;
  Vector3 startPhantom_{0.f};
  Vector3 endPhantom_{0.f};
  std::vector<float> tableQ_;           // curve parameter of each sample
  std::vector<float> tableL_;           // length up to that sample
  std::vector<float> waypointLengths_;  // [0] = 0; [i] = length of the section ending at waypoint i
  float waypointTotal_ = 0.f;
  float length_ = 0.f;
};

}  // namespace engine
