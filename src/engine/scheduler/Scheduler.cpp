#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A timed wait ends when what is left is within this of zero, so a sum of float frame times that
// lands a hair short of the duration does not cost a whole extra frame.
constexpr float kTimeTolerance = 1e-5f;

// The scheduler works in three frame slots at different orders; these adapters put it there.
class SchedulerFixedStepSlot : public EngineSystem {
 public:
  explicit SchedulerFixedStepSlot(Engine&) {}
  int Order() const override { return Place(FixedStepOrder::FixedStepWaits); }
  void FixedStep(float) override {
    if (scheduler) scheduler->RunFixedStep();
  }
  Scheduler* scheduler = nullptr;
};

class SchedulerEndOfFrameSlot : public EngineSystem {
 public:
  explicit SchedulerEndOfFrameSlot(Engine&) {}
  int Order() const override { return Place(EndOfFrameOrder::EndOfFrameRoutines); }
  void EndOfFrame() override {
    if (scheduler) scheduler->RunEndOfFrame();
  }
  Scheduler* scheduler = nullptr;
};

}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
  engine.System<SchedulerFixedStepSlot>().scheduler = this;
  engine.System<SchedulerEndOfFrameSlot>().scheduler = this;
}

// The slot adapters die in the same teardown of the engine's systems and never run after it.
Scheduler::~Scheduler() {
  for (Slot& s : slots_) {
    if (s.frame) {
      Routine::Handle f = s.frame;
      s.frame = {};
      s.serial = 0;
      f.destroy();
    }
  }
}

RoutineHandle Scheduler::Start(Behaviour* host, Routine routine) {
  if (!routine.valid()) return {};
  if (!host) {
    Debug::LogError("StartCoroutine needs a host behaviour; the routine was not started");
    return {};
  }
  GameObject* go = host->gameObject();
  if (!go || host->isBeingDestroyed() || go->isBeingDestroyed()) {
    Debug::LogError("Coroutine couldn't be started because the game object '{}' is being destroyed",
                    go ? go->name() : std::string("?"));
    return {};
  }
  if (!go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '{}' is inactive", go->name());
    return {};
  }

  const uint32_t index = TakeSlot(slots_, free_);
  Slot& s = slots_[index];
  s.frame = routine.Release();
  s.host = host;
  s.epoch = host->routineEpoch();
  s.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  s.kind = WaitKind::None;
  s.running = false;
  s.stopRequested = false;
  s.waiter = {};
  s.frame.promise().scheduler = this;
  s.frame.promise().slot = index;
  order_.push_back({index, s.serial});
  ++live_;

  RoutineHandle handle{index, s.serial};
  Resume(index);
  return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle || handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  if (s.serial != handle.serial) return;
  if (s.running) {
    s.stopRequested = true;  // it is on the call stack; it ends at its next co_await
    return;
  }
  Finish(handle.index);
}

void Scheduler::StopAll(Behaviour* host) {
  if (!host) return;
  host->BumpRoutineEpoch();
  // Free the frames now rather than at the next pass, so their locals go when the caller expects.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry e = order_[i];
    Slot& s = slots_[e.index];
    if (s.serial == e.serial && !s.running && s.host == host) Finish(e.index);
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.index >= slots_.size()) return false;
  const Slot& s = slots_[handle.index];
  return s.serial == handle.serial && Alive(s);
}

size_t Scheduler::runningCount() const {
  size_t n = 0;
  for (const Entry& e : order_) {
    const Slot& s = slots_[e.index];
    if (s.serial == e.serial && Alive(s)) ++n;
  }
  return n;
}

bool Scheduler::Alive(const Slot& s) const {
  if (s.stopRequested) return false;
  Behaviour* host = s.host.Get();
  return host && !host->isBeingDestroyed() && host->routineEpoch() == s.epoch;
}

void Scheduler::Suspend(uint32_t index, WaitRequest&& request) {
  Slot& s = slots_[index];
  s.kind = request.kind;
  s.yieldFrame = engine_.frameCount();
  switch (request.kind) {
    case WaitKind::Seconds:
    case WaitKind::RealSeconds:
      s.remaining = std::isnan(request.seconds) ? 0.f : request.seconds;  // NaN would never end
      break;
    case WaitKind::FixedUpdate:
      s.yieldPass = fixedPass_;
      break;
    case WaitKind::EndOfFrame:
      s.yieldPass = endPass_;
      break;
    case WaitKind::Until:
    case WaitKind::While:
      s.yieldPass = postPass_;
      s.predicate = std::move(request.predicate);
      break;
    case WaitKind::Routine: {
      s.awaited = request.routine;
      RoutineHandle child = request.routine;
      if (child && child.index < slots_.size() && slots_[child.index].serial == child.serial)
        slots_[child.index].waiter = {index, s.serial};
      break;
    }
    case WaitKind::Async:
      s.operation = std::move(request.operation);
      break;
    default:
      break;
  }
}

RoutineHandle Scheduler::StartChild(uint32_t parentSlot, Routine child) {
  return Start(slots_[parentSlot].host.Get(), std::move(child));
}

bool Scheduler::ReadyInPostUpdate(Slot& s) {
  const bool laterFrame = engine_.frameCount() > s.yieldFrame;
  switch (s.kind) {
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::Seconds:
    case WaitKind::RealSeconds:
      if (!laterFrame) return false;
      s.remaining -= s.kind == WaitKind::Seconds ? engine_.deltaTime() : engine_.unscaledDeltaTime();
      return s.remaining <= kTimeTolerance;
    case WaitKind::Until:
    case WaitKind::While: {
      if (postPass_ <= s.yieldPass) return false;
      if (!s.predicate) return true;
      // Marked running so that a predicate stopping its own routine cannot free it mid-call.
      s.running = true;
      bool value = s.predicate();
      s.running = false;
      return s.kind == WaitKind::Until ? value : !value;
    }
    case WaitKind::Routine:
      return !IsRunning(s.awaited);
    case WaitKind::Async:
      return !s.operation || s.operation->isDone();
    default:
      return false;
  }
}

void Scheduler::Resume(uint32_t index) {
  Slot& s = slots_[index];
  s.running = true;
  s.kind = WaitKind::None;
  s.predicate = nullptr;
  s.operation.reset();
  s.awaited = {};
  s.frame.resume();
  s.running = false;
  if (s.frame.done() || !Alive(s)) Finish(index);
}

void Scheduler::Finish(uint32_t index) {
  Slot& s = slots_[index];
  if (s.serial == 0) return;
  Routine::Handle frame = s.frame;
  RoutineHandle waiter = s.waiter;
  s.frame = {};
  s.serial = 0;
  s.kind = WaitKind::None;
  s.running = false;
  s.stopRequested = false;
  s.host.Reset();
  s.predicate = nullptr;
  s.operation.reset();
  s.awaited = {};
  s.waiter = {};
  free_.push_back(index);
  --live_;
  // The slot is already free: locals destroyed with the frame may start or stop routines.
  if (frame) frame.destroy();
  if (waiter) wake_.push_back(waiter);
}

void Scheduler::PostUpdate() {
  ++postPass_;
  // Routines started during the pass have just run their first part; they are not resumed again.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry e = order_[i];
    Slot& s = slots_[e.index];
    if (s.serial != e.serial || s.running) continue;
    if (!Alive(s)) {
      Finish(e.index);
      continue;
    }
    bool ready = ReadyInPostUpdate(s);
    if (s.serial != e.serial) continue;
    if (!Alive(s)) {
      Finish(e.index);
      continue;
    }
    if (ready) Resume(e.index);
  }
  // A routine waiting for another that ended during this pass resumes in this pass too.
  for (size_t i = 0; i < wake_.size(); ++i) {
    RoutineHandle w = wake_[i];
    if (w.index >= slots_.size()) continue;
    Slot& s = slots_[w.index];
    if (s.serial != w.serial || s.running || s.kind != WaitKind::Routine) continue;
    if (!Alive(s)) {
      Finish(w.index);
      continue;
    }
    if (!IsRunning(s.awaited)) Resume(w.index);
  }
  wake_.clear();
  Compact();
}

void Scheduler::RunFixedStep() { ResumeWaiting(WaitKind::FixedUpdate, ++fixedPass_); }

void Scheduler::RunEndOfFrame() {
  ResumeWaiting(WaitKind::EndOfFrame, ++endPass_);
  Compact();
}

void Scheduler::ResumeWaiting(WaitKind kind, uint64_t pass) {
  // Only routines that waited before this pass began; one that waits again inside it, later.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry e = order_[i];
    Slot& s = slots_[e.index];
    if (s.serial != e.serial || s.running || s.kind != kind) continue;
    if (!Alive(s))
      Finish(e.index);
    else if (s.yieldPass < pass)
      Resume(e.index);
  }
}

void Scheduler::Compact() {
  if (order_.size() == live_) return;
  std::erase_if(order_, [this](const Entry& e) { return slots_[e.index].serial != e.serial; });
}

// ---- facade ----

RoutineHandle StartCoroutine(Behaviour* host, Routine routine) {
  return Engine::Current().System<Scheduler>().Start(host, std::move(routine));
}

void StopCoroutine(RoutineHandle handle) {
  if (Engine* e = Engine::TryCurrent())
    if (Scheduler* s = e->FindSystem<Scheduler>()) s->Stop(handle);
}

void StopAllCoroutines(Behaviour* host) {
  if (!host) return;
  if (Engine* e = Engine::TryCurrent()) {
    if (Scheduler* s = e->FindSystem<Scheduler>())
      s->StopAll(host);
    else
      host->BumpRoutineEpoch();
  }
}

bool IsRunning(RoutineHandle handle) {
  Engine* e = Engine::TryCurrent();
  Scheduler* s = e ? e->FindSystem<Scheduler>() : nullptr;
  return s && s->IsRunning(handle);
}

}  // namespace engine
