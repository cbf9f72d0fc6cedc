#pragma once
// What a tween changes, one struct per kind: Start reads where the target stands when the tween
// starts, Apply writes the value at an eased fraction of the way. Everything about time (delay,
// loops, ease, callbacks, kill/pause/complete) is TweenManager's; these know only their target.
// Value kinds reach their property through a getter and setter; the others move a Transform.

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Transform;

enum TweenAxis : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7 };

// Where along the tween a frame is: the ease applied, and the fraction before it, whose ends
// are written exactly as they are rather than as start + change × 1.
struct TweenFraction {
  float eased = 0.f;
  float ratio = 0.f;
  bool atStart() const { return ratio <= 0.f; }
  bool atEnd() const { return ratio >= 1.f; }
};

// World or local position; only the tweened axes are written, so an X and a Y tween on one
// transform do not fight.
struct MoveTween {
  static constexpr const char* kName = "move";
  static constexpr bool kMovesTransform = true;
  Vector3 start{0.f}, end{0.f};
  uint8_t axes = kAxisAll;
  bool world = true;
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
};

struct ScaleTween {
  static constexpr const char* kName = "scale";
  static constexpr bool kMovesTransform = true;
  Vector3 start{0.f}, end{0.f};
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
};

// A world move and a scale of one transform at once, the scale on an ease of its own: a label
// popping up while it drifts away is one tween, not two side by side. Both start values are
// read at the start; the scale is written before the position, as two tweens made in that
// order would.
struct MoveScaleTween {
  static constexpr const char* kName = "move-and-scale";
  static constexpr bool kMovesTransform = true;
  Vector3 startPosition{0.f}, endPosition{0.f};
  Vector3 startScale{0.f}, endScale{0.f};
  Ease scaleEase = Ease::OutQuad;
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
};

// World or local rotation, the short way round.
struct RotateTween {
  static constexpr const char* kName = "rotation";
  static constexpr bool kMovesTransform = true;
  Quaternion start{1, 0, 0, 0}, end{1, 0, 0, 0};
  bool world = true;
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
};

// Turns +Z toward a world point; the end rotation is fixed when the tween starts.
struct LookAtTween {
  static constexpr const char* kName = "look-at";
  static constexpr bool kMovesTransform = true;
  Vector3 towards{0.f};
  Quaternion start{1, 0, 0, 0}, end{1, 0, 0, 0};
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
};

// Through waypoints at constant speed, in world or local space. The buffers belong to the
// manager's record of the tween and keep their capacity from tween to tween, so a warm path
// tween builds without allocating (and the payload stays small).
struct PathTween {
  static constexpr const char* kName = "path";
  static constexpr bool kMovesTransform = true;
  struct Buffers {
    std::vector<Vector3> waypoints;
    TweenPath path;
  };
  Buffers* buffers = nullptr;
  PathType type = PathType::CatmullRom;
  int resolution = 10;
  bool world = true;
  void Start(Transform* t);
  void Apply(Transform* t, const TweenFraction& f) const;
  // The last waypoint passed at that fraction (see TweenPath::WaypointIndexAt).
  int WaypointAt(const TweenFraction& f) const { return buffers->path.WaypointIndexAt(f.eased); }
};

// The getter and setter of a value tween. They live in the manager's record of the tween beside
// its callbacks, not in the payload, so every payload stays small enough for a record to fit two
// cache lines.
template <class T>
struct ValueAccess {
  std::function<T()> get;
  std::function<void(T)> set;
};

// A property reached through a getter and setter, from `from` if given, else from the getter's
// value at the start. Colours go per channel, quaternions by shortest-arc slerp.
template <class T>
struct ValueTween {
  static constexpr const char* kName = "value";
  static constexpr bool kMovesTransform = false;
  const ValueAccess<T>* access = nullptr;
  T start{}, end{};
  bool hasFrom = false;
  void Start(Transform*) {
    if (!hasFrom && access->get) start = access->get();
  }
  void Apply(Transform* t, const TweenFraction& f) const;
};

using TweenPayload = std::variant<MoveTween, ScaleTween, MoveScaleTween, RotateTween, LookAtTween, PathTween, ValueTween<float>,
                                  ValueTween<Vector2>, ValueTween<Vector3>, ValueTween<Color>, ValueTween<Quaternion>>;

using ValueAccessors = std::variant<std::monostate, ValueAccess<float>, ValueAccess<Vector2>, ValueAccess<Vector3>,
                                    ValueAccess<Color>, ValueAccess<Quaternion>>;

// Whether the payload moves a Transform (and so dies with it), and its name for messages.
inline bool MovesTransform(const TweenPayload& payload) {
  return std::visit([](const auto& p) { return p.kMovesTransform; }, payload);
}
inline const char* KindName(const TweenPayload& payload) {
  return std::visit([](const auto& p) { return p.kName; }, payload);
}

}  // namespace engine
