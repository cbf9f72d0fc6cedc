/*
 * Turns a list of waypoints into a path that gives a position for a fraction of its length. Build
 * lays down the points and the two phantom ends, measures the sections and, for a curve, fills a
 * table pairing curve parameter with length walked. PointAtFraction searches that table and passes
 * the parameter to CurvePoint, which picks the section for SectionPoint. WaypointIndexAt works
 * from the section lengths instead.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kRoomPoints = TweenPath::kRoomPoints;

template <class T>
void Room(std::vector<T>& v, size_t count) {
  if (v.capacity() < count) v.reserve(std::max(count, kRoomPoints));
}

bool SamePoint(const Vector3& a, const Vector3& b) {
  return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) && Mathf::Approximately(a.z, b.z);
}
}  // namespace

void TweenPath::Reserve(int resolution) {
  const size_t r = static_cast<size_t>(std::max(resolution, 1));
  Room(points_, kRoomPoints + 2);
  Room(waypointLengths_, kRoomPoints + 2);
  Room(tableQ_, kRoomPoints * r);
  Room(tableL_, kRoomPoints * r);
}

// Leaves at least two points, which the phantoms and SectionPoint need: an empty list gives
// current twice, and a single waypoint gets current in front even when the two coincide. The list
// is read after points_ is cleared, so it must not be this path's own points().
void TweenPath::Build(const Vector3& current, const std::vector<Vector3>& waypoints, PathType type, int resolution) {
  type_ = type;
  const int r = std::max(resolution, 1);
  points_.clear();
  Room(points_, waypoints.size() + 2);
  // The mover joins the path from where it stands.
  if (waypoints.size() < 2 || !SamePoint(current, waypoints.front())) points_.push_back(current);
  points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  if (points_.size() < 2) points_.push_back(current);
  const int n = static_cast<int>(points_.size());

  // The start phantom is the second point itself, so the curve leaves the start with no tangent.
  startPhantom_ = points_[1];
  // Mirrors the point before the last across the last: 4 then 6 gives 8, so the curve arrives with
  // the tangent of its final leg. Both phantoms must be set before the loops below sample the
  // curve.
  endPhantom_ = 2.f * points_[n - 1] - points_[n - 2];

  Room(waypointLengths_, static_cast<size_t>(n));
  waypointLengths_.assign(static_cast<size_t>(n), 0.f);
  waypointTotal_ = 0.f;
  for (int i = 1; i < n; ++i) {
    float len = 0.f;
    if (type_ == PathType::Linear) {
      len = Vectors::Distance(points_[i - 1], points_[i]);
    } else {
      Vector3 prev = SectionPoint(i - 1, 0.f);
      for (int k = 1; k <= r; ++k) {
        Vector3 p = SectionPoint(i - 1, static_cast<float>(k) / static_cast<float>(r));
        len += Vectors::Distance(prev, p);
        prev = p;
      }
    }
    waypointLengths_[static_cast<size_t>(i)] = len;
    waypointTotal_ += len;
  }

  tableQ_.clear();
  tableL_.clear();
  if (type_ == PathType::Linear) {
    length_ = waypointTotal_;
    return;
  }
  const int samples = n * r;
  const size_t room = std::max(static_cast<size_t>(samples), kRoomPoints * static_cast<size_t>(r));
  if (tableQ_.capacity() < room) tableQ_.reserve(room);
  if (tableL_.capacity() < room) tableL_.reserve(room);
  float total = 0.f;
  Vector3 prev = CurvePoint(0.f);
  for (int i = 1; i <= samples; ++i) {
    float q = static_cast<float>(i) / static_cast<float>(samples);
    Vector3 p = CurvePoint(q);
    total += Vectors::Distance(prev, p);
    prev = p;
    tableQ_.push_back(q);
    tableL_.push_back(total);
  }
  length_ = total;
}

// Gives points_[k] at u = 0 and points_[k + 1] at u = 1, so k must lie between 0 and n - 2.
Vector3 TweenPath::SectionPoint(int k, float u) const {
  const int n = static_cast<int>(points_.size());
  const Vector3& a = k > 0 ? points_[k - 1] : startPhantom_;
  const Vector3& b = points_[k];
  const Vector3& c = points_[k + 1];
  const Vector3& d = k + 2 <= n - 1 ? points_[k + 2] : endPhantom_;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.f * b + (c - a) * u + (2.f * a - 5.f * b + 4.f * c - d) * u2 + (-a + 3.f * b - 3.f * c + d) * u3);
}

Vector3 TweenPath::CurvePoint(float q) const {
  const int n = static_cast<int>(points_.size());
  if (q <= 0.f) return points_.front();
  if (q >= 1.f) return points_.back();
  const float scaled = q * static_cast<float>(n - 1);
  // With 4 points, q = 0.5 scales to 1.5: section 1, halfway. The cap keeps a q that rounds up to
  // n - 1 in the last section.
  const int k = std::min(static_cast<int>(std::floor(scaled)), n - 2);
  return SectionPoint(k, scaled - static_cast<float>(k));
}

Vector3 TweenPath::PointAtFraction(float fraction) const {
  if (points_.empty()) return Vector3(0.f);
  if (fraction <= 0.f) return points_.front();
  if (fraction >= 1.f) return points_.back();
  const float target = fraction * length_;
  if (type_ == PathType::Linear) {
    float walked = 0.f;
    for (size_t i = 1; i < points_.size(); ++i) {
      float len = waypointLengths_[i];
      // Legs of 2 and 6 at fraction 0.5 put the target at 4: the first ends at 2, so the point
      // lies (4 - 2) / 6 along the second.
      if (walked + len > target && len > 0.f)
        return points_[i - 1] + (points_[i] - points_[i - 1]) * ((target - walked) / len);
      walked += len;
    }
    return points_.back();
  }
  // First sample whose length passes the target; interpolate the parameter from the one before.
  auto it = std::upper_bound(tableL_.begin(), tableL_.end(), target);
  if (it == tableL_.end()) return points_.back();
  const size_t i = static_cast<size_t>(it - tableL_.begin());
  // The table holds no entry for the start itself, so the first stretch is measured from parameter
  // 0 and length 0.
  const float q0 = i == 0 ? 0.f : tableQ_[i - 1];
  const float l0 = i == 0 ? 0.f : tableL_[i - 1];
  const float span = tableL_[i] - l0;
  const float q = span > 0.f ? q0 + (tableQ_[i] - q0) * ((target - l0) / span) : tableQ_[i];
  return CurvePoint(q);
}

int TweenPath::WaypointIndexAt(float fraction) const {
  const int n = static_cast<int>(points_.size());
  if (fraction >= 1.f) return n - 1;
  if (fraction <= 0.f) return 0;
  // Uses the sum of the section lengths, not length_: on a curve the two are sampled at different
  // parameters and can differ slightly.
  const float target = fraction * waypointTotal_;
  float walked = 0.f;
  int index = 0;
  for (int i = 1; i <= n - 2; ++i) {
    walked += waypointLengths_[static_cast<size_t>(i)];
    if (walked > target) break;
    index = i;
  }
  return index;
}

}  // namespace engine
