/*
 * Forwards calls on a tween handle to the record that the current engine's TweenManager keeps for
 * it. Setters and controls go through With, which resolves the handle and holds a callback scope
 * open around the change; queries resolve it themselves and open no scope. When nothing resolves,
 * setters and controls do nothing and queries return false or 0. Setters return the handle even
 * then, so a chain carries on.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Looked up on each call, so a handle stores no manager pointer. Null when there is no current
// engine or it has no TweenManager.
TweenManager* Tween::Manager() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<TweenManager>() : nullptr;
}

// Kills caused inside fn (directly or through callbacks) are flushed before this returns.
template <class Fn>
void Tween::With(Fn&& fn) {
  TweenManager* m = Manager();
  TweenManager::Data* d = m ? m->Resolve(*this) : nullptr;
  if (!d) return;
  // Declared before the call so that its destructor runs after fn has finished with d.
  TweenManager::CallbackScope scope(*m);
  fn(*m, *d);
}

// Has no started check, so the curve can change in mid-run. Leaving out the overshoot puts the
// default back.
Tween& Tween::SetEase(Ease ease, float overshoot) {
  With([&](TweenManager&, TweenManager::Data& d) {
    d.ease = ease;
    d.overshoot = overshoot;
  });
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  With([&](TweenManager& m, TweenManager::Data& d) {
    // A delay still running down can be changed; one that has ended cannot.
    if (d.started || d.delayComplete) return;
    // Negative values and NaN both fail the comparison and become 0.
    m.extras_[d.self].delay = seconds > 0.f ? seconds : 0.f;
    // Once set, kept: time already spent in a delay cut short still goes into the tween.
    d.hasDelay = d.hasDelay || seconds > 0.f;
  });
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  With([&](TweenManager&, TweenManager::Data& d) { d.ignoreTimeScale = ignoreTimeScale; });
  return *this;
}

// Sets both the update slot and the clock: SetUpdate(TweenUpdate::Late) after SetUpdate(true)
// returns the tween to scaled time, because the flag defaults to false.
Tween& Tween::SetUpdate(TweenUpdate type, bool ignoreTimeScale) {
  With([&](TweenManager& m, TweenManager::Data& d) {
    m.SetLate(d, type == TweenUpdate::Late);
    d.ignoreTimeScale = ignoreTimeScale;
  });
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  With([&](TweenManager&, TweenManager::Data& d) {
    if (!d.started) {
      // Any negative count becomes -1, the one value for endless: -3 gives -1, 0 gives 1 and 4
      // stays 4.
      d.loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
      // A zero-length tween looping forever would complete a loop every frame for nothing.
      if (d.loops < 0 && d.duration <= 0.f) d.loops = 1;
      d.loopType = type;
    }
  });
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  With([&](TweenManager&, TweenManager::Data& d) {
    if (!d.started) d.autoKill = autoKill;
  });
  return *this;
}

Tween& Tween::SetId(int id) {
  With([&](TweenManager& m, TweenManager::Data& d) {
    // The id is stored in extras_ under the record's own index, and the flag in the record marks
    // it as set whatever its value, 0 included.
    m.extras_[d.self].intId = id;
    d.hasIntId = true;
  });
  return *this;
}

Tween& Tween::SetId(std::string id) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetStringId(d, std::move(id)); });
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetTarget(d, target); });
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetCallback(d, TweenManager::kOnStart, std::move(callback)); });
  return *this;
}

Tween& Tween::OnPlay(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetCallback(d, TweenManager::kOnPlay, std::move(callback)); });
  return *this;
}

Tween& Tween::OnPause(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetCallback(d, TweenManager::kOnPause, std::move(callback)); });
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetCallback(d, TweenManager::kOnUpdate, std::move(callback)); });
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) {
    m.SetCallback(d, TweenManager::kOnStepComplete, std::move(callback));
  });
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) {
    m.SetCallback(d, TweenManager::kOnComplete, std::move(callback));
  });
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetCallback(d, TweenManager::kOnKill, std::move(callback)); });
  return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> callback) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.SetWaypointCallback(d, std::move(callback)); });
  return *this;
}

void Tween::Kill(bool complete) {
  With([&](TweenManager& m, TweenManager::Data& d) { m.KillTween(d, complete); });
}

void Tween::Complete() {
  With([&](TweenManager& m, TweenManager::Data& d) { m.CompleteTween(d); });
}

void Tween::Pause() {
  With([&](TweenManager& m, TweenManager::Data& d) { m.PauseTween(d); });
}

void Tween::Play() {
  With([&](TweenManager& m, TweenManager::Data& d) { m.PlayTween(d); });
}

bool Tween::IsActive() const {
  TweenManager* m = Manager();
  return m && m->Resolve(*this);
}

bool Tween::IsPlaying() const {
  TweenManager* m = Manager();
  const TweenManager::Data* d = m ? m->Resolve(*this) : nullptr;
  return d && d->playing;
}

// Turns false once the handle no longer resolves, even for a tween that ran to its end.
bool Tween::IsComplete() const {
  TweenManager* m = Manager();
  const TweenManager::Data* d = m ? m->Resolve(*this) : nullptr;
  return d && d->complete;
}

float Tween::Elapsed(bool includeLoops) const {
  TweenManager* m = Manager();
  const TweenManager::Data* d = m ? m->Resolve(*this) : nullptr;
  if (!d) return 0.f;
  // With no length there are no loops to subtract, so elapsed is returned as it is.
  if (includeLoops || d->duration <= 0.f) return d->elapsed;
  // Needed before the subtraction: a finished tween of 2 s with 3 loops counted and 6 s elapsed
  // would otherwise give 0 instead of 2.
  if (d->complete) return d->duration;
  // Time inside the current loop: 5 s elapsed with 2 loops of 2 s completed gives 1.
  return d->elapsed - static_cast<float>(d->completedLoops) * d->duration;
}

float Tween::Duration(bool includeLoops) const {
  TweenManager* m = Manager();
  const TweenManager::Data* d = m ? m->Resolve(*this) : nullptr;
  if (!d) return 0.f;
  if (!includeLoops) return d->duration;
  // Endless loops are stored as -1, which would give a negative length if multiplied. A 2 s tween
  // with 3 loops gives 6; the delay is not part of it.
  return d->loops < 0 ? std::numeric_limits<float>::infinity() : d->duration * static_cast<float>(d->loops);
}

}  // namespace engine
