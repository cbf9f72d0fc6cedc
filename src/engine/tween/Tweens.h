#pragma once
// Static facade over the current engine's tween library: shortcut and value tweens, global kill,
// pause and play by target or id. A new tween plays at once (ease OutQuad, one loop, auto-kill)
// and reads its start value at its first update. A shortcut targets the component it is called
// on, so killing by a game object does not stop it. Other modules build shortcuts on To<T>.

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Object;
class Transform;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Color> || std::same_as<T, Quaternion>;

struct Tweens {
  // ---- transform shortcuts (world space unless Local) ----
  static Tween Move(Transform* transform, const Vector3& end, float duration);
  static Tween MoveX(Transform* transform, float end, float duration);
  static Tween MoveY(Transform* transform, float end, float duration);
  static Tween MoveZ(Transform* transform, float end, float duration);
  static Tween LocalMove(Transform* transform, const Vector3& end, float duration);
  static Tween LocalMoveX(Transform* transform, float end, float duration);
  static Tween LocalMoveY(Transform* transform, float end, float duration);
  static Tween LocalMoveZ(Transform* transform, float end, float duration);
  // Euler angles in degrees; turns the short way to the end rotation.
  static Tween Rotate(Transform* transform, const Vector3& endEuler, float duration);
  static Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration);
  // Turns +Z toward a world point (the rotation is fixed at the first update).
  static Tween LookAt(Transform* transform, const Vector3& towards, float duration);
  static Tween Scale(Transform* transform, const Vector3& end, float duration);
  static Tween Scale(Transform* transform, float end, float duration);
  // A world move and a local scale together, the scale on its own ease (the tween's ease, set
  // as usual, is the move's): the same values, frame by frame, as a Scale with that ease made
  // just before a Move, in one tween.
  static Tween MoveAndScale(Transform* transform, const Vector3& endPosition, const Vector3& endScale,
                            Ease scaleEase, float duration);
  // Moves through world-space waypoints at constant speed; the mover's position is inserted as
  // waypoint 0 when it is not on the first one, and OnWaypointChange reports indices in that
  // final list.
  static Tween Path(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                    PathType type = PathType::Linear, int resolution = 10);
  static Tween LocalPath(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                         PathType type = PathType::Linear, int resolution = 10);
  // Readies `count` path tweens' buffers, so that many can run at once without allocating.
  static void ReservePaths(int count, int resolution = 10);

  // ---- value tweens ----
  // From `from` to `to`, handing each value to the setter. The target (may be null) is what
  // kill-by-target matches; if it is given and later destroyed, the tween dies with it.
  static Tween Float(Object* target, float from, float to, float duration, std::function<void(float)> setter);
  // From the getter's value at the first update to `end`, for float, Vector2, Vector3, Color
  // (per channel) and Quaternion (shortest-arc slerp). To build a shortcut (a fade, a fill, an
  // anchored move), pass the component as the target and a getter and setter of its property.
  // Without a getter nothing starts (an error is logged): there is no value to start from.
  template <TweenValue T>
  static Tween To(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration);

  // ---- global control (by target or id); each returns how many tweens it touched ----
  static int Kill(const Object* target, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const Object* target);
  static int Pause(const Object* target);
  static int Play(const Object* target);
  static bool IsTweening(const Object* target);
  static int TotalActive();
  static int TotalPlaying();
};

}  // namespace engine
