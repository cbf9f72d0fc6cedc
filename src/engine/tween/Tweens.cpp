/*
 * Packs the arguments of a shortcut into a small tween record and hands it, with the target and
 * duration, to the current engine's TweenManager, which returns the Tween. Nothing is stored here.
 * Calls that start or ready tweens go through Manager(), which expects an engine; kills, pauses
 * and queries go through Existing() and answer 0 or false when there is no manager to ask.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenManager& Manager() { return Engine::Current().System<TweenManager>(); }
// Null when no engine is current or the engine has no TweenManager, so callers test it before use.
TweenManager* Existing() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<TweenManager>() : nullptr;
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& end, float duration) {
  return Manager().Create(t, MoveTween{.end = end}, duration);
}
Tween Tweens::MoveX(Transform* t, float end, float duration) {
  // The axes field confines the move to X, so the zeros in end only fill up the vector.
  return Manager().Create(t, MoveTween{.end = Vector3(end, 0.f, 0.f), .axes = kAxisX}, duration);
}
Tween Tweens::MoveY(Transform* t, float end, float duration) {
  return Manager().Create(t, MoveTween{.end = Vector3(0.f, end, 0.f), .axes = kAxisY}, duration);
}
Tween Tweens::MoveZ(Transform* t, float end, float duration) {
  return Manager().Create(t, MoveTween{.end = Vector3(0.f, 0.f, end), .axes = kAxisZ}, duration);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
  return Manager().Create(t, MoveTween{.end = end, .world = false}, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
  return Manager().Create(t, MoveTween{.end = Vector3(end, 0.f, 0.f), .axes = kAxisX, .world = false}, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
  return Manager().Create(t, MoveTween{.end = Vector3(0.f, end, 0.f), .axes = kAxisY, .world = false}, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
  return Manager().Create(t, MoveTween{.end = Vector3(0.f, 0.f, end), .axes = kAxisZ, .world = false}, duration);
}
Tween Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration) {
  // The angles become a quaternion here, which keeps no count of turns: 360 ends where 0 does, and
  // 270 from 0 is reached by turning 90 the other way.
  return Manager().Create(t, RotateTween{.end = Quaternions::Euler(endEuler)}, duration);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration) {
  return Manager().Create(t, RotateTween{.end = Quaternions::Euler(endEuler), .world = false}, duration);
}
Tween Tweens::LookAt(Transform* t, const Vector3& towards, float duration) {
  // Hands over the point and not a rotation, since the direction depends on where the transform
  // stands at the first update.
  return Manager().Create(t, LookAtTween{.towards = towards}, duration);
}
Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
  return Manager().Create(t, ScaleTween{.end = end}, duration);
}
Tween Tweens::Scale(Transform* t, float end, float duration) {
  return Manager().Create(t, ScaleTween{.end = Vector3(end)}, duration);
}
Tween Tweens::MoveAndScale(Transform* t, const Vector3& endPosition, const Vector3& endScale, Ease scaleEase,
                           float duration) {
  return Manager().Create(t, MoveScaleTween{.endPosition = endPosition, .endScale = endScale, .scaleEase = scaleEase},
                          duration);
}
Tween Tweens::Path(Transform* t, const std::vector<Vector3>& waypoints, float duration, PathType type, int resolution) {
  // The last argument picks the space: true for world here, false in LocalPath.
  return Manager().CreatePath(t, waypoints, duration, type, resolution, true);
}
Tween Tweens::LocalPath(Transform* t, const std::vector<Vector3>& waypoints, float duration, PathType type,
                        int resolution) {
  return Manager().CreatePath(t, waypoints, duration, type, resolution, false);
}
void Tweens::ReservePaths(int count, int resolution) {
  // Tested before the cast, since a negative count would turn into a huge size_t.
  if (count > 0) Manager().ReservePaths(static_cast<size_t>(count), resolution);
}

Tween Tweens::Float(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
  // Passes a start value in place of a getter. The pointer refers to this call's own parameter, so
  // it is good only until CreateValue returns and must not be kept.
  return Manager().CreateValue<float>(target, nullptr, std::move(setter), to, duration, &from);
}

// The body is here and not in the header, so other files can link only to the types instantiated
// below; a type added to TweenValue needs a line there too.
template <TweenValue T>
Tween Tweens::To(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return Manager().CreateValue<T>(target, std::move(getter), std::move(setter), end, duration, nullptr);
}

template Tween Tweens::To<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween Tweens::To<Quaternion>(Object*, std::function<Quaternion()>, std::function<void(Quaternion)>, Quaternion,
                                      float);

int Tweens::Kill(const Object* target, bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillTarget(target, complete) : 0;
}
// A literal 0 picks this overload and not the one taking a target; a null target has to be passed
// as nullptr.
int Tweens::Kill(int id, bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillId(id, complete) : 0;
}
int Tweens::Kill(std::string_view id, bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillId(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillAll(complete) : 0;
}
int Tweens::Complete(const Object* target) {
  TweenManager* m = Existing();
  return m ? m->CompleteTarget(target) : 0;
}
int Tweens::Pause(const Object* target) {
  TweenManager* m = Existing();
  return m ? m->PauseTarget(target) : 0;
}
int Tweens::Play(const Object* target) {
  TweenManager* m = Existing();
  return m ? m->PlayTarget(target) : 0;
}
bool Tweens::IsTweening(const Object* target) {
  TweenManager* m = Existing();
  // The null test comes first, so the question reaches only a manager that exists.
  return m && m->IsTweening(target);
}
int Tweens::TotalActive() {
  TweenManager* m = Existing();
  return m ? m->TotalActive() : 0;
}
int Tweens::TotalPlaying() {
  TweenManager* m = Existing();
  return m ? m->TotalPlaying() : 0;
}

}  // namespace engine
