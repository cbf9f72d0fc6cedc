/*
 * Reads start values from a target and writes blended values back to it. A payload's Start has to
 * run before its Apply, because it fills in what Apply blends from, and for look-at and path
 * tweens also the end rotation or the built path. Between does the blending for every kind except
 * the path, which asks its TweenPath for a point.
 */
#include "engine/tween/TweenKinds.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
  float cosine = glm::dot(a, b);
  if (cosine < 0.f) {
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    b = -b;
    cosine = -cosine;
  }
  // Near-equal rotations make sin(theta) almost 0, and the division below would lose precision, so
  // they are blended linearly and normalized.
  if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(cosine);
  const float s = std::sin(theta);
  return a * (std::sin((1.f - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

// Inlined: thousands of moves and scales a frame run through it.
template <class T>
[[gnu::always_inline]] inline T Between(const T& start, const T& end, const TweenFraction& f) {
  // Tests the ratio, not the eased value: a Back ease can pass 1 midway and must still extrapolate
  // there.
  if (f.atEnd()) return end;
  if (f.atStart()) return start;
  if constexpr (std::is_same_v<T, Quaternion>) {
    return SlerpUnclamped(start, end, f.eased);
  } else if constexpr (std::is_same_v<T, Color>) {
    return Colors::LerpUnclamped(start, end, f.eased);
  } else {
    return start + (end - start) * f.eased;
  }
}

}  // namespace

void MoveTween::Start(Transform* t) { start = world ? t->position() : t->localPosition(); }

void MoveTween::Apply(Transform* t, const TweenFraction& f) const {
  Vector3 v = Between(start, end, f);
  if (axes != kAxisAll) {
    // Masked-out axes take the position as it is now, not as it was at the start, so other
    // writers' changes survive. With axes = 5, X and Z are written and Y is kept.
    Vector3 current = world ? t->position() : t->localPosition();
    if (!(axes & kAxisX)) v.x = current.x;
    if (!(axes & kAxisY)) v.y = current.y;
    if (!(axes & kAxisZ)) v.z = current.z;
  }
  if (world)
    t->SetPosition(v);
  else
    t->SetLocalPosition(v);
}

void ScaleTween::Start(Transform* t) { start = t->localScale(); }

void ScaleTween::Apply(Transform* t, const TweenFraction& f) const { t->SetLocalScale(Between(start, end, f)); }

void MoveScaleTween::Start(Transform* t) {
  startScale = t->localScale();
  startPosition = t->position();
}

void MoveScaleTween::Apply(Transform* t, const TweenFraction& f) const {
  // Eases the same raw ratio a second time, with the default overshoot.
  const TweenFraction scaled{Evaluate(scaleEase, f.ratio), f.ratio};
  t->SetLocalScale(Between(startScale, endScale, scaled));
  t->SetPosition(Between(startPosition, endPosition, f));
}

void RotateTween::Start(Transform* t) { start = world ? t->rotation() : t->localRotation(); }

void RotateTween::Apply(Transform* t, const TweenFraction& f) const {
  if (world)
    t->SetRotation(Between(start, end, f));
  else
    t->SetLocalRotation(Between(start, end, f));
}

void LookAtTween::Start(Transform* t) {
  start = t->rotation();
  Vector3 dir = towards - t->position();
  // The limit is on squared length, so a point within about 1e-6 units gives no usable direction
  // and the rotation stays as it is.
  end = glm::dot(dir, dir) > 1e-12f ? Quaternions::LookRotation(dir) : start;
}

void LookAtTween::Apply(Transform* t, const TweenFraction& f) const { t->SetRotation(Between(start, end, f)); }

void PathTween::Start(Transform* t) {
  buffers->path.Build(world ? t->position() : t->localPosition(), buffers->waypoints, type, resolution);
}

void PathTween::Apply(Transform* t, const TweenFraction& f) const {
  Vector3 p = buffers->path.PointAtFraction(f.eased);
  if (world)
    t->SetPosition(p);
  else
    t->SetLocalPosition(p);
}

template <class T>
void ValueTween<T>::Apply(Transform*, const TweenFraction& f) const {
  // A missing setter is skipped, but access itself must already point at the accessors.
  if (access->set) access->set(Between(start, end, f));
}

// Apply is defined in this source file, so each value type in TweenPayload needs its instantiation
// here or linking fails.
template struct ValueTween<float>;
template struct ValueTween<Vector2>;
template struct ValueTween<Vector3>;
template struct ValueTween<Color>;
template struct ValueTween<Quaternion>;

}  // namespace engine
