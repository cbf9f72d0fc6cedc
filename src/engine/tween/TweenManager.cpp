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

TweenManager::Data& TweenManager::Allocate(TweenPayload&& payload, float duration) {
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
  d.payload = std::move(payload);
  d.duration = SanitizeDuration(duration);
  d.playing = true;
  order_.push_back({index, d.serial});
  ++live_;
  return d;
}

void TweenManager::Release(uint32_t index) {
  Data& d = slots_[index];
  // A fresh record, so nothing of this tween leaks into the next one; a path's buffers keep their
  // capacity for the next path tween (Startup rebuilds the path before anything reads it).
  if (auto* path = std::get_if<PathTween>(&d.payload)) spareBuffers_.push_back(std::move(path->buffers));
  d = Data{};
  d.self = index;
  free_.push_back(index);
  --live_;
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenManager::Create(Transform* transform, TweenPayload payload, float duration) {
  if (!transform) {
    Debug::LogError("a {} tween was asked for without a transform; nothing was started", KindName(payload));
    return {};
  }
  Data& d = Allocate(std::move(payload), duration);
  d.transform = transform;
  d.target = transform;
  d.hadTarget = true;
  return HandleOf(d);
}

Tween TweenManager::CreatePath(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                               PathType type, int resolution, bool world) {
  if (transform && waypoints.empty())
    Debug::LogWarning("path tween on '{}' has no waypoints; it stays where it is for its duration",
                      transform->gameObject() ? transform->gameObject()->name() : std::string("?"));
  PathTween path;
  path.type = type;
  path.resolution = std::max(resolution, 1);
  path.world = world;
  if (transform && !spareBuffers_.empty()) {
    path.buffers = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
  }
  path.buffers.waypoints.assign(waypoints.begin(), waypoints.end());
  return Create(transform, std::move(path), duration);
}

template <class T>
Tween TweenManager::CreateValue(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                                float duration, const T* from) {
  if (!from && !getter) {
    Debug::LogError("a value tween was asked for with neither a getter nor a start value; nothing was started");
    return {};
  }
  ValueTween<T> value;
  value.get = std::move(getter);
  value.set = std::move(setter);
  value.end = end;
  if (from) {
    value.start = *from;
    value.hasFrom = true;
  }
  Data& d = Allocate(std::move(value), duration);
  d.target = target;
  d.hadTarget = target != nullptr;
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
  return MovesTransform(d.payload) && !d.transform;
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
  std::visit([t = d.transform.Get()](auto& payload) { payload.Start(t); }, d.payload);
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

  const TweenFraction fraction{eased, ratio <= 0.f, ratio >= 1.f};
  std::visit([t = d.transform.Get(), &fraction](const auto& payload) { payload.Apply(t, fraction); }, d.payload);
  if (d.state != State::Alive) return;
  if (const auto* path = std::get_if<PathTween>(&d.payload)) {
    FireWaypoints(d, path->WaypointAt(fraction));
    if (d.state != State::Alive) return;
  }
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
