#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <variant>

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
    index = free_.Pop();
  } else {
    index = slots_.size();
    slots_.EmplaceBack().self = index;
    extras_.EmplaceBack();
    liveSerials_.push_back(0);
  }
  Data& d = slots_[index];
  d.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  liveSerials_[index] = d.serial;
  d.state = State::Alive;
  d.payload = std::move(payload);
  d.movesTransform = MovesTransform(d.payload);
  d.duration = SanitizeDuration(duration);
  d.playing = true;
  order_.push_back({index, d.serial, false, !d.movesTransform});
  ++live_;
  return d;
}

void TweenManager::Release(uint32_t index) {
  Data& d = slots_[index];
  // A fresh record, so nothing of this tween leaks into the next one; a path's buffers go back to
  // the spares with their capacity, for the next path tween (Startup rebuilds the path before
  // anything reads it). Only what the tween used is cleared, so most releases touch one line
  // of the extras (their OnComplete) or none.
  Extras& x = extras_[index];
  for (unsigned set = d.callbacks & ((1u << kPlainCallbacks) - 1); set; set &= set - 1)
    x.callbacks[std::countr_zero(set)] = nullptr;
  if (d.callbacks & kOnWaypointChangeBit) x.onWaypointChange = nullptr;
  if (d.hasStringId) x.stringId.clear();
  if (!d.movesTransform) x.value = std::monostate{};
  if (d.hasDelay) x.delay = x.delayElapsed = 0.f;
  if (std::holds_alternative<PathTween>(d.payload)) {
    x.lastWaypoint = -1;
    if (std::unique_ptr<PathTween::Buffers>& buffers = x.pathBuffers) spareBuffers_.push_back(std::move(buffers));
  }
  d = Data{};
  d.self = index;
  liveSerials_[index] = 0;
  free_.Push(index);
  --live_;
}

void TweenManager::SetCallback(Data& d, Callback kind, std::function<void()> callback) {
  const auto bit = static_cast<uint8_t>(1u << kind);
  d.callbacks = callback ? d.callbacks | bit : d.callbacks & ~bit;
  extras_[d.self].callbacks[kind] = std::move(callback);
}

void TweenManager::SetWaypointCallback(Data& d, std::function<void(int)> callback) {
  d.callbacks = callback ? d.callbacks | kOnWaypointChangeBit : d.callbacks & ~kOnWaypointChangeBit;
  extras_[d.self].onWaypointChange = std::move(callback);
}

void TweenManager::SetStringId(Data& d, std::string id) {
  extras_[d.self].stringId = std::move(id);
  d.hasStringId = true;
}

void TweenManager::SetLate(Data& d, bool late) {
  if (d.late == late) return;
  d.late = late;
  // Settings are made just after creation, so the entry is nearly always the last one.
  for (size_t i = order_.size(); i-- > 0;)
    if (order_[i].index == d.self && order_[i].serial == d.serial) {
      order_[i].late = late;
      if (late)
        ++lateEntries_;
      else
        --lateEntries_;
      return;
    }
}

void TweenManager::SetTarget(Data& d, Object* target) {
  d.target = target;
  d.hadTarget = target != nullptr;
  d.targetIsTransform = d.hadTarget && d.target == Ref<Object>(d.transform.Get());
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
  d.targetIsTransform = true;
  return HandleOf(d);
}

Tween TweenManager::CreatePath(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                               PathType type, int resolution, bool world) {
  if (transform && waypoints.empty())
    Debug::LogWarning("path tween on '{}' has no waypoints; it stays where it is for its duration",
                      transform->gameObject() ? transform->gameObject()->name() : std::string("?"));
  if (!transform) return Create(nullptr, PathTween{}, duration);  // logs the error
  PathTween path;
  path.type = type;
  path.resolution = std::max(resolution, 1);
  path.world = world;
  Data& d = Allocate(std::move(path), duration);
  d.transform = transform;
  d.target = transform;
  d.hadTarget = true;
  d.targetIsTransform = true;
  std::unique_ptr<PathTween::Buffers>& buffers = extras_[d.self].pathBuffers;
  if (!spareBuffers_.empty()) {
    buffers = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
  } else {
    buffers = std::make_unique<PathTween::Buffers>();
  }
  buffers->waypoints.assign(waypoints.begin(), waypoints.end());
  std::get<PathTween>(d.payload).buffers = buffers.get();
  return HandleOf(d);
}

void TweenManager::ReservePaths(size_t count, int resolution) {
  size_t lent = 0;
  for (uint32_t i = 0; i < extras_.size(); ++i) lent += extras_[i].pathBuffers ? 1 : 0;
  if (spareBuffers_.size() + lent >= count) return;
  spareBuffers_.reserve(count);
  while (spareBuffers_.size() + lent < count) {
    auto buffers = std::make_unique<PathTween::Buffers>();
    buffers->waypoints.reserve(TweenPath::kRoomPoints);
    buffers->path.Reserve(resolution);
    spareBuffers_.push_back(std::move(buffers));
  }
}

template <class T>
Tween TweenManager::CreateValue(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                                float duration, const T* from) {
  if (!from && !getter) {
    Debug::LogError("a value tween was asked for with neither a getter nor a start value; nothing was started");
    return {};
  }
  ValueTween<T> value;
  value.end = end;
  if (from) {
    value.start = *from;
    value.hasFrom = true;
  }
  Data& d = Allocate(std::move(value), duration);
  ValueAccess<T>& access = extras_[d.self].value.template emplace<ValueAccess<T>>();
  access.get = std::move(getter);
  access.set = std::move(setter);
  std::get<ValueTween<T>>(d.payload).access = &access;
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

void TweenManager::RunCallback(Data& d, Callback kind) {
  const auto bit = static_cast<uint8_t>(1u << kind);
  std::function<void()>& slot = extras_[d.self].callbacks[kind];
  // Run from a local: the callback may replace this very callback.
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  const uint32_t serial = d.serial;
  {
    CallbackScope scope(*this);
    fn();
  }
  if (d.serial != serial || d.state == State::Free) return;
  if (!slot) slot = std::move(fn);
  d.callbacks = slot ? d.callbacks | bit : d.callbacks & ~bit;
}

// Inlined on purpose: the compiler treats a function whose only effect is a prefetch as one
// without effects, and drops the calls.
// A dead entry's record is fetched all the same: asking whether it is alive would read a
// place of its own for every entry, for the few dead ones between compactions.
[[gnu::always_inline]] inline void TweenManager::Prefetch(const Entry& e) const {
  const Data& d = slots_[e.index];
  __builtin_prefetch(&d);
  __builtin_prefetch(reinterpret_cast<const char*>(&d) + 64);
  if (e.value) __builtin_prefetch(&extras_[e.index].value);  // its getter and setter
}

void TweenManager::RunPass(bool late) {
  {
    CallbackScope scope(*this);
    const float scaled = engine_.deltaTime();
    const float unscaled = engine_.unscaledDeltaTime();
    // A crowded fight steps tens of thousands of tweens a frame, each record somewhere else in
    // memory once records have been reused for a while: they are fetched a few entries ahead.
    // (Fetching the transforms too, through their handles, was no faster in the fight and slower
    // where records and transforms sit in order.)
    constexpr size_t kAhead = 16;
    // Tweens made by callbacks of this pass wait for the next one.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
      if (i + kAhead < n) Prefetch(order_[i + kAhead]);
      const Entry e = order_[i];
      if (e.late != late || liveSerials_[e.index] != e.serial) continue;
      Data& d = slots_[e.index];
      if (d.state != State::Alive || !d.playing) continue;
      const float delta = d.ignoreTimeScale ? unscaled : scaled;
      if (!StepWithinItsLoop(d, delta)) Step(d, delta);
    }
  }
  Compact();
}

// The update of nearly every tween in a fight: a move or scale of the transform it targets,
// started, in its one loop and not finishing it, heard by no callback of every update. It does
// exactly what Step would, with fewer questions; false leaves the tween untouched, for Step.
[[gnu::always_inline]] inline bool TweenManager::StepWithinItsLoop(Data& d, float delta) {
  constexpr uint8_t kEveryUpdate = (1u << kOnUpdate) | (1u << kOnStepComplete);
  if (!d.started || !d.delayComplete || d.loops != 1 || !d.targetIsTransform || (d.callbacks & kEveryUpdate) ||
      std::holds_alternative<PathTween>(d.payload))
    return false;
  if (std::fabs(delta) < kMinimumDelta) return true;
  const float elapsed = d.elapsed + delta;
  if (!(elapsed < d.duration)) return false;  // it finishes: OnComplete and the kill
  const float ratio = elapsed / d.duration;
  if (!(ratio >= 0.f && ratio < 1.f)) return false;
  Transform* moved = d.transform.Get();
  if (!moved) return false;
  d.elapsed = elapsed;
  d.completedLoops = 0;
  const TweenFraction fraction{Evaluate(d.ease, ratio, d.overshoot), ratio};
  std::visit([moved, &fraction](const auto& payload) { payload.Apply(moved, fraction); }, d.payload);
  return true;
}

// TargetLost, Step and Goto are inlined into the pass on purpose: a fight steps thousands of
// tweens a frame, and three calls deep, saving and restoring registers cost a tenth of a step.
[[gnu::always_inline]] inline bool TweenManager::TargetLost(const Data& d, Transform*& moved) const {
  moved = nullptr;
  if (d.movesTransform) {
    moved = d.transform.Get();
    if (!moved) return true;
    if (d.targetIsTransform) return false;
  }
  return d.hadTarget && !d.target;
}

[[gnu::always_inline]] inline void TweenManager::Step(Data& d, float delta) {
  if (std::fabs(delta) < kMinimumDelta) return;
  Transform* moved;
  if (TargetLost(d, moved)) {
    MarkKilled(d);  // silently: its target is gone
    return;
  }
  if (!d.delayComplete) {
    if (d.hasDelay) {
      Extras& x = extras_[d.self];
      x.delayElapsed += delta;
      if (x.delayElapsed < x.delay) return;
      delta = x.delayElapsed - x.delay;  // the rest of this update goes into the tween
      x.delayElapsed = x.delay;
    }
    d.delayComplete = true;
  }
  if (!d.started) {
    Startup(d, moved);
    Fire(d, kOnStart);
    if (d.state != State::Alive) return;
    Fire(d, kOnPlay);
    if (d.state != State::Alive || !d.playing) return;
    // A start callback may have destroyed what the tween moves.
    if (moved && TargetLost(d, moved)) {
      MarkKilled(d);
      return;
    }
  }
  Goto(d, moved, d.elapsed + delta, false);
}

void TweenManager::Startup(Data& d, Transform* moved) {
  d.started = true;
  std::visit([moved](auto& payload) { payload.Start(moved); }, d.payload);
}

[[gnu::always_inline]] inline void TweenManager::Goto(Data& d, Transform* moved, float elapsed, bool completing) {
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
  float ratio = 1.f;
  if (done) {
    loopIndex = d.loops - 1;
    d.completedLoops = d.loops;
  } else if (duration > 0.f) {
    const float loops = elapsed / duration;
    if (loops >= 0.f && loops < 1.f) {
      // Inside the first loop, where nearly every tween is: the same value as below, sooner.
      d.completedLoops = 0;
      ratio = loops;
    } else {
      const float loopsSoFar = std::floor(loops);
      d.completedLoops =
          static_cast<int>(std::min(loopsSoFar, static_cast<float>(std::numeric_limits<int>::max())));
      loopIndex = d.completedLoops;
      float position = elapsed - loopsSoFar * duration;
      if (loopIndex > 0 && position <= 0.f) {
        // Exactly on a loop boundary: show the end of the loop just finished.
        --loopIndex;
        position = duration;
      }
      ratio = Mathf::Clamp01(position / duration);
    }
  }
  if (d.loopType == LoopType::Yoyo && (loopIndex & 1)) ratio = 1.f - ratio;
  const float eased = Evaluate(d.ease, ratio, d.overshoot);

  const TweenFraction fraction{eased, ratio};
  std::visit([moved, &fraction](const auto& payload) { payload.Apply(moved, fraction); }, d.payload);
  if (d.state != State::Alive) return;
  if (const auto* path = std::get_if<PathTween>(&d.payload)) {
    FireWaypoints(d, path->WaypointAt(fraction));
    if (d.state != State::Alive) return;
  }
  Fire(d, kOnUpdate);
  if (d.state != State::Alive) return;
  if (!completing && d.callbacks & (1u << kOnStepComplete)) {
    for (int i = previousLoops; i < d.completedLoops; ++i) {
      Fire(d, kOnStepComplete);
      if (d.state != State::Alive) return;
    }
  }
  if (!done) return;
  d.complete = true;
  Fire(d, kOnComplete);
  if (d.state != State::Alive) return;
  if (d.autoKill) {
    MarkKilled(d);
  } else if (d.playing) {
    d.playing = false;
    Fire(d, kOnPause);
  }
}

void TweenManager::FireWaypoints(Data& d, int index) {
  // Every waypoint between the last reported one and this one, in travel order.
  int& last = extras_[d.self].lastWaypoint;
  while (last != index && d.state == State::Alive) {
    last += index > last ? 1 : -1;
    if (!(d.callbacks & kOnWaypointChangeBit)) continue;
    std::function<void(int)>& slot = extras_[d.self].onWaypointChange;
    std::function<void(int)> fn = std::move(slot);
    slot = nullptr;
    const uint32_t serial = d.serial;
    {
      CallbackScope scope(*this);
      fn(last);
    }
    if (d.serial != serial || d.state == State::Free) return;
    if (!slot) slot = std::move(fn);
    d.callbacks = slot ? d.callbacks | kOnWaypointChangeBit : d.callbacks & ~kOnWaypointChangeBit;
  }
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenManager::MarkKilled(Data& d) {
  if (d.state != State::Alive) return;
  d.state = State::Killed;
  d.playing = false;
  pendingKills_.push_back({d.self, d.serial, d.late, !d.movesTransform});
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
    Fire(d, kOnKill);
    --callbackDepth_;
    Release(e.index);
  }
  pendingKills_.clear();
  flushing_ = false;
}

void TweenManager::CompleteTween(Data& d) {
  if (d.state != State::Alive || d.complete || d.loops < 0) return;
  Transform* moved;
  if (TargetLost(d, moved)) {
    MarkKilled(d);
    return;
  }
  if (!d.started) Startup(d, moved);  // no OnStart or OnPlay when jumping to the end
  d.delayComplete = true;
  Goto(d, moved, d.duration * static_cast<float>(d.loops), true);
}

void TweenManager::KillTween(Data& d, bool complete) {
  if (complete) CompleteTween(d);
  MarkKilled(d);
}

void TweenManager::PauseTween(Data& d) {
  if (!d.playing) return;
  d.playing = false;
  Fire(d, kOnPause);
}

void TweenManager::PlayTween(Data& d) {
  if (d.playing || d.complete) return;
  d.playing = true;
  if (d.started && d.delayComplete) Fire(d, kOnPlay);
}

void TweenManager::Compact() {
  // Dead entries cost a pass little; squeezing them out means moving every entry behind the
  // first one, and in a fight tweens end every frame. So they wait until they are a quarter.
  const size_t dead = order_.size() - live_;
  if (dead == 0 || dead < order_.size() / 4) return;
  std::erase_if(order_, [this](const Entry& e) {
    const bool dead = liveSerials_[e.index] != e.serial;
    if (dead && e.late) --lateEntries_;
    return dead;
  });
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
  return ForEachMatch([this, id](const Data& d) { return d.hasIntId && extras_[d.self].intId == id; }, complete,
                      Control::Kill);
}

int TweenManager::KillId(std::string_view id, bool complete) {
  return ForEachMatch([this, id](const Data& d) { return d.hasStringId && extras_[d.self].stringId == id; }, complete,
                      Control::Kill);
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
