#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Updates with less than this much time are skipped entirely (no startup, no callbacks).
constexpr float kMinimumDelta = 1e-6f;

Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
  float cosine = glm::dot(a, b);
  if (cosine < 0.f) {
    b = -b;
    cosine = -cosine;
  }
  if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(cosine);
  const float s = std::sin(theta);
  return a * (std::sin((1.f - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

Vector4 Pack(float v) { return {v, 0.f, 0.f, 0.f}; }
Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0.f, 0.f}; }
Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.f}; }
Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

template <class T>
T Unpack(const Vector4& v);
template <>
float Unpack<float>(const Vector4& v) {
  return v.x;
}
template <>
Vector2 Unpack<Vector2>(const Vector4& v) {
  return {v.x, v.y};
}
template <>
Vector3 Unpack<Vector3>(const Vector4& v) {
  return {v.x, v.y, v.z};
}
template <>
Color Unpack<Color>(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
template <>
Quaternion Unpack<Quaternion>(const Vector4& v) {
  return Quaternion(v.w, v.x, v.y, v.z);
}

bool IsTransformKind(TweenManager::Kind k) { return k != TweenManager::Kind::Value; }

float SanitizeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Slots

TweenManager::Data* TweenManager::Resolve(const Tween& h) {
  if (h.serial_ == 0 || h.index_ >= slots_.size()) return nullptr;
  Data& d = slots_[h.index_];
  return d.serial == h.serial_ && d.state == State::Alive ? &d : nullptr;
}

const TweenManager::Data* TweenManager::Resolve(const Tween& h) const {
  return const_cast<TweenManager*>(this)->Resolve(h);
}

TweenManager::Data& TweenManager::Allocate(Kind kind, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back().self = index;
  }
  Data& d = slots_[index];
  d.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  d.state = State::Alive;
  d.kind = kind;
  d.duration = SanitizeDuration(duration);
  d.playing = true;
  order_.push_back({index, d.serial});
  ++live_;
  return d;
}

void TweenManager::Release(uint32_t index) {
  Data& d = slots_[index];
  // A fresh record, so nothing of this tween leaks into the next one, keeping the path buffers'
  // capacity (Startup rebuilds the path before anything reads it).
  std::vector<Vector3> waypoints = std::move(d.waypoints);
  TweenPath path = std::move(d.path);
  d = Data{};
  d.self = index;
  waypoints.clear();
  d.waypoints = std::move(waypoints);
  d.path = std::move(path);
  free_.push_back(index);
  --live_;
}

// ---------------------------------------------------------------------------------------------
// Creation

TweenManager::Data* TweenManager::AllocateOn(Kind kind, Transform* transform, float duration, const char* what) {
  if (!transform) {
    Debug::LogError("a {} tween was asked for without a transform; nothing was started", what);
    return nullptr;
  }
  Data& d = Allocate(kind, duration);
  d.transform = transform;
  d.target = transform;
  d.hadTarget = true;
  return &d;
}

Tween TweenManager::CreateMove(Kind kind, Transform* transform, const Vector3& end, float duration, uint8_t axes) {
  Data* d = AllocateOn(kind, transform, duration, kind == Kind::Scale ? "scale" : "move");
  if (!d) return {};
  d->endV = end;
  d->axes = axes;
  return HandleOf(*d);
}

Tween TweenManager::CreateRotation(Kind kind, Transform* transform, const Quaternion& end, float duration) {
  Data* d = AllocateOn(kind, transform, duration, "rotation");
  if (!d) return {};
  d->endQ = end;
  return HandleOf(*d);
}

Tween TweenManager::CreateLookAt(Transform* transform, const Vector3& towards, float duration) {
  Data* d = AllocateOn(Kind::LookAt, transform, duration, "look-at");
  if (!d) return {};
  d->endV = towards;
  return HandleOf(*d);
}

Tween TweenManager::CreatePath(Kind kind, Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                               PathType type, int resolution) {
  Data* d = AllocateOn(kind, transform, duration, "path");
  if (!d) return {};
  if (waypoints.empty())
    Debug::LogWarning("path tween on '{}' has no waypoints; it stays where it is for its duration",
                      transform->gameObject() ? transform->gameObject()->name() : std::string("?"));
  d->waypoints.assign(waypoints.begin(), waypoints.end());
  d->pathType = type;
  d->resolution = std::max(resolution, 1);
  return HandleOf(*d);
}

template <class T>
Tween TweenManager::CreateValue(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                                float duration, const T* from) {
  if (!from && !getter) {
    Debug::LogError("a value tween was asked for with neither a getter nor a start value; nothing was started");
    return {};
  }
  Data& d = Allocate(Kind::Value, duration);
  d.target = target;
  d.hadTarget = target != nullptr;
  d.accessor = Accessor<T>{std::move(getter), std::move(setter)};
  d.endF = Pack(end);
  if (std::is_same_v<T, Quaternion>) d.endQ = Unpack<Quaternion>(d.endF);
  if (from) {
    d.hasFrom = true;
    d.startF = Pack(*from);
  }
  return HandleOf(d);
}

template Tween TweenManager::CreateValue<float>(Object*, std::function<float()>, std::function<void(float)>,
                                                const float&, float, const float*);
template Tween TweenManager::CreateValue<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>,
                                                  const Vector2&, float, const Vector2*);
template Tween TweenManager::CreateValue<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>,
                                                  const Vector3&, float, const Vector3*);
template Tween TweenManager::CreateValue<Color>(Object*, std::function<Color()>, std::function<void(Color)>,
                                                const Color&, float, const Color*);
template Tween TweenManager::CreateValue<Quaternion>(Object*, std::function<Quaternion()>,
                                                     std::function<void(Quaternion)>, const Quaternion&, float,
                                                     const Quaternion*);

// ---------------------------------------------------------------------------------------------
// Updating

template <class Fn>
void TweenManager::Fire(Data& d, Fn Data::*member) {
  Fn& slot = d.*member;
  if (!slot) return;
  // Run from a local: the callback may replace this very callback.
  Fn fn = std::move(slot);
  slot = nullptr;
  {
    CallbackScope scope(*this);
    fn();
  }
  if (!(d.*member) && d.state != State::Free) d.*member = std::move(fn);
}

void TweenManager::RunPass(bool late) {
  {
    CallbackScope scope(*this);
    const float scaled = engine_.deltaTime();
    const float unscaled = engine_.unscaledDeltaTime();
    // Tweens made by callbacks of this pass wait for the next one.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
      Entry e = order_[i];
      Data& d = slots_[e.index];
      if (d.serial != e.serial || d.state != State::Alive || !d.playing || d.late != late) continue;
      Step(d, d.ignoreTimeScale ? unscaled : scaled);
    }
  }
  Compact();
}

bool TweenManager::TargetLost(const Data& d) const {
  if (d.hadTarget && !d.target) return true;
  return IsTransformKind(d.kind) && !d.transform;
}

void TweenManager::Step(Data& d, float delta) {
  if (std::fabs(delta) < kMinimumDelta) return;
  if (TargetLost(d)) {
    MarkKilled(d);  // silently: its target is gone
    return;
  }
  if (!d.delayComplete) {
    d.delayElapsed += delta;
    if (d.delayElapsed < d.delay) return;
    delta = d.delayElapsed - d.delay;  // the rest of this update goes into the tween
    d.delayElapsed = d.delay;
    d.delayComplete = true;
  }
  if (!d.started) {
    Startup(d);
    Fire(d, &Data::onStart);
    if (d.state != State::Alive) return;
    Fire(d, &Data::onPlay);
    if (d.state != State::Alive || !d.playing) return;
  }
  Goto(d, d.elapsed + delta, false);
}

void TweenManager::Startup(Data& d) {
  d.started = true;
  Transform* t = d.transform.Get();
  switch (d.kind) {
    case Kind::Position:
      d.startV = t->position();
      break;
    case Kind::LocalPosition:
      d.startV = t->localPosition();
      break;
    case Kind::Scale:
      d.startV = t->localScale();
      break;
    case Kind::Rotation:
      d.startQ = t->rotation();
      break;
    case Kind::LocalRotation:
      d.startQ = t->localRotation();
      break;
    case Kind::LookAt: {
      d.startQ = t->rotation();
      Vector3 dir = d.endV - t->position();
      d.endQ = glm::dot(dir, dir) > 1e-12f ? Quaternions::LookRotation(dir) : d.startQ;
      break;
    }
    case Kind::Path:
    case Kind::LocalPath:
      d.path.Build(d.kind == Kind::Path ? t->position() : t->localPosition(), d.waypoints, d.pathType, d.resolution);
      d.lastWaypoint = -1;
      break;
    case Kind::Value:
      if (!d.hasFrom) {
        std::visit(
            [&d](auto& a) {
              if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                if (a.get) d.startF = Pack(a.get());
            },
            d.accessor);
      }
      d.startQ = Unpack<Quaternion>(d.startF);
      break;
  }
}

void TweenManager::Goto(Data& d, float elapsed, bool completing) {
  const int previousLoops = d.completedLoops;
  const float duration = d.duration;
  bool done = false;
  if (d.loops >= 0) {
    const float total = duration * static_cast<float>(d.loops);
    if (elapsed >= total) {
      elapsed = total;
      done = true;
    }
  }
  d.elapsed = elapsed;

  int loopIndex = 0;
  float position = duration;
  if (done) {
    loopIndex = d.loops - 1;
    d.completedLoops = d.loops;
  } else if (duration > 0.f) {
    const float loopsSoFar = std::floor(elapsed / duration);
    d.completedLoops = static_cast<int>(std::min(loopsSoFar, static_cast<float>(std::numeric_limits<int>::max())));
    loopIndex = d.completedLoops;
    position = elapsed - loopsSoFar * duration;
    if (loopIndex > 0 && position <= 0.f) {
      // Exactly on a loop boundary: show the end of the loop just finished.
      --loopIndex;
      position = duration;
    }
  }
  float ratio = duration > 0.f ? Mathf::Clamp01(position / duration) : 1.f;
  if (d.loopType == LoopType::Yoyo && (loopIndex & 1)) ratio = 1.f - ratio;
  const float eased = Evaluate(d.ease, ratio, d.overshoot);

  Apply(d, eased, ratio);
  if (d.state != State::Alive) return;
  Fire(d, &Data::onUpdate);
  if (d.state != State::Alive) return;
  if (!completing) {
    for (int i = previousLoops; i < d.completedLoops; ++i) {
      Fire(d, &Data::onStepComplete);
      if (d.state != State::Alive) return;
    }
  }
  if (!done) return;
  d.complete = true;
  Fire(d, &Data::onComplete);
  if (d.state != State::Alive) return;
  if (d.autoKill) {
    MarkKilled(d);
  } else if (d.playing) {
    d.playing = false;
    Fire(d, &Data::onPause);
  }
}

void TweenManager::Apply(Data& d, float eased, float ratio) {
  // The ends are written exactly, not as start + change × 1.
  const bool atEnd = ratio >= 1.f;
  const bool atStart = ratio <= 0.f;
  Transform* t = d.transform.Get();
  switch (d.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Scale: {
      Vector3 v = atEnd ? d.endV : atStart ? d.startV : d.startV + (d.endV - d.startV) * eased;
      if (d.kind == Kind::Scale) {
        t->SetLocalScale(v);
        break;
      }
      const bool world = d.kind == Kind::Position;
      if (d.axes != kAxisAll) {
        // Only the tweened axis is written, so an X and a Y tween on one transform do not fight.
        Vector3 current = world ? t->position() : t->localPosition();
        if (!(d.axes & kAxisX)) v.x = current.x;
        if (!(d.axes & kAxisY)) v.y = current.y;
        if (!(d.axes & kAxisZ)) v.z = current.z;
      }
      if (world)
        t->SetPosition(v);
      else
        t->SetLocalPosition(v);
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation:
    case Kind::LookAt: {
      Quaternion q = atEnd ? d.endQ : atStart ? d.startQ : SlerpUnclamped(d.startQ, d.endQ, eased);
      if (d.kind == Kind::LocalRotation)
        t->SetLocalRotation(q);
      else
        t->SetRotation(q);
      break;
    }
    case Kind::Path:
    case Kind::LocalPath: {
      Vector3 p = d.path.PointAtFraction(eased);
      if (d.kind == Kind::Path)
        t->SetPosition(p);
      else
        t->SetLocalPosition(p);
      FireWaypoints(d, d.path.WaypointIndexAt(eased));
      break;
    }
    case Kind::Value:
      std::visit(
          [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
              using T = std::decay_t<decltype(a.get())>;
              if (!a.set) return;
              CallbackScope scope(*this);
              if constexpr (std::is_same_v<T, Quaternion>) {
                a.set(atEnd ? d.endQ : atStart ? d.startQ : SlerpUnclamped(d.startQ, d.endQ, eased));
              } else {
                Vector4 v = atEnd ? d.endF : atStart ? d.startF : d.startF + (d.endF - d.startF) * eased;
                a.set(Unpack<T>(v));
              }
            }
          },
          d.accessor);
      break;
  }
}

void TweenManager::FireWaypoints(Data& d, int index) {
  // Every waypoint between the last reported one and this one, in travel order.
  while (d.lastWaypoint != index && d.state == State::Alive) {
    d.lastWaypoint += index > d.lastWaypoint ? 1 : -1;
    if (!d.onWaypointChange) continue;
    std::function<void(int)> fn = std::move(d.onWaypointChange);
    d.onWaypointChange = nullptr;
    {
      CallbackScope scope(*this);
      fn(d.lastWaypoint);
    }
    if (!d.onWaypointChange && d.state != State::Free) d.onWaypointChange = std::move(fn);
  }
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenManager::MarkKilled(Data& d) {
  if (d.state != State::Alive) return;
  d.state = State::Killed;
  d.playing = false;
  pendingKills_.push_back({d.self, d.serial});
}

void TweenManager::FlushKills() {
  if (flushing_) return;
  flushing_ = true;
  // OnKill may kill more; those join the list and are handled in the same loop.
  for (size_t i = 0; i < pendingKills_.size(); ++i) {
    const Entry e = pendingKills_[i];
    Data& d = slots_[e.index];
    if (d.serial != e.serial || d.state != State::Killed) continue;
    ++callbackDepth_;
    Fire(d, &Data::onKill);
    --callbackDepth_;
    Release(e.index);
  }
  pendingKills_.clear();
  flushing_ = false;
}

void TweenManager::CompleteTween(Data& d) {
  if (d.state != State::Alive || d.complete || d.loops < 0) return;
  if (TargetLost(d)) {
    MarkKilled(d);
    return;
  }
  if (!d.started) Startup(d);  // no OnStart or OnPlay when jumping to the end
  d.delayComplete = true;
  Goto(d, d.duration * static_cast<float>(d.loops), true);
}

void TweenManager::KillTween(Data& d, bool complete) {
  if (complete) CompleteTween(d);
  MarkKilled(d);
}

void TweenManager::PauseTween(Data& d) {
  if (!d.playing) return;
  d.playing = false;
  Fire(d, &Data::onPause);
}

void TweenManager::PlayTween(Data& d) {
  if (d.playing || d.complete) return;
  d.playing = true;
  if (d.started && d.delayComplete) Fire(d, &Data::onPlay);
}

void TweenManager::Compact() {
  if (order_.size() == live_) return;
  std::erase_if(order_, [this](const Entry& e) { return slots_[e.index].serial != e.serial; });
}

template <class Match>
int TweenManager::ForEachMatch(Match match, bool complete, Control control) {
  int count = 0;
  CallbackScope scope(*this);
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry e = order_[i];
    Data& d = slots_[e.index];
    if (d.serial != e.serial || d.state != State::Alive || !match(d)) continue;
    ++count;
    switch (control) {
      case Control::Kill:
        KillTween(d, complete);
        break;
      case Control::Pause:
        PauseTween(d);
        break;
      case Control::Play:
        PlayTween(d);
        break;
      case Control::Complete:
        CompleteTween(d);
        break;
    }
  }
  return count;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  return ForEachMatch([target](const Data& d) { return d.target == target; }, complete, Control::Kill);
}

int TweenManager::KillId(int id, bool complete) {
  return ForEachMatch([id](const Data& d) { return d.hasIntId && d.intId == id; }, complete, Control::Kill);
}

int TweenManager::KillId(std::string_view id, bool complete) {
  return ForEachMatch([id](const Data& d) { return d.hasStringId && d.stringId == id; }, complete, Control::Kill);
}

int TweenManager::KillAll(bool complete) {
  return ForEachMatch([](const Data&) { return true; }, complete, Control::Kill);
}

int TweenManager::PauseTarget(const Object* target) {
  if (!target) return 0;
  return ForEachMatch([target](const Data& d) { return d.target == target; }, false, Control::Pause);
}

int TweenManager::PlayTarget(const Object* target) {
  if (!target) return 0;
  return ForEachMatch([target](const Data& d) { return d.target == target; }, false, Control::Play);
}

int TweenManager::CompleteTarget(const Object* target) {
  if (!target) return 0;
  return ForEachMatch([target](const Data& d) { return d.target == target; }, false, Control::Complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const Entry& e : order_) {
    const Data& d = slots_[e.index];
    if (d.serial == e.serial && d.state == State::Alive && d.target == target) return true;
  }
  return false;
}

int TweenManager::TotalActive() const {
  int n = 0;
  for (const Entry& e : order_) {
    const Data& d = slots_[e.index];
    if (d.serial == e.serial && d.state == State::Alive) ++n;
  }
  return n;
}

int TweenManager::TotalPlaying() const {
  int n = 0;
  for (const Entry& e : order_) {
    const Data& d = slots_[e.index];
    if (d.serial == e.serial && d.state == State::Alive && d.playing) ++n;
  }
  return n;
}

}  // namespace engine
