#pragma once
// Owns every started routine's coroutine frame and frees it when the routine ends: finished,
// stopped, or its host left the active hierarchy or was destroyed (routineEpoch() changed). Reads
// no content and posts no events; resumes routines in the frame slots listed at Order() below.
// Disabling only the script keeps its routines; re-activation never brings old ones back.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"

namespace engine {

class Behaviour;
class Engine;

class Scheduler : public EngineSystem {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler() override;

  // WaitForFixedUpdate resumes in FixedStep after physics; EndOfFrame in EndOfFrame; every other
  // wait in PostUpdate after tweens and skeletons, in start order. Waiting routines
  // cost no heap allocation per frame.
  int Order() const override { return Place(PostUpdateOrder::Routines); }
  void PostUpdate() override;

  // Runs the body up to its first co_await. A null host, or a host whose object is inactive or
  // being destroyed, logs an error and runs nothing (the returned handle is empty).
  RoutineHandle Start(Behaviour* host, Routine routine);
  // A routine that is running right now (it stopped itself) ends at its next co_await.
  void Stop(RoutineHandle handle);
  // Every routine started on that host ends; the host's other routines started afterwards live.
  void StopAll(Behaviour* host);
  bool IsRunning(RoutineHandle handle) const;
  // Routines currently alive (any host).
  size_t runningCount() const;

  // Called by the slot adapters and by routines' awaiters.
  void RunFixedStep();
  void RunEndOfFrame();
  void Suspend(uint32_t slot, WaitRequest&& request);
  RoutineHandle StartChild(uint32_t parentSlot, Routine child);

 private:
  struct Slot {
    Routine::Handle frame;
    Ref<Behaviour> host;
    uint32_t epoch = 0;
    uint32_t serial = 0;  // 0: free
    WaitKind kind = WaitKind::None;
    bool running = false;
    bool stopRequested = false;
    float remaining = 0.f;
    int64_t yieldFrame = 0;
    uint64_t yieldPass = 0;
    std::function<bool()> predicate;
    RoutineHandle awaited;
    std::shared_ptr<AsyncOperation> operation;
    RoutineHandle waiter;  // a routine waiting for this one to end
  };
  struct Entry {
    uint32_t index;
    uint32_t serial;
  };

  bool Alive(const Slot& s) const;
  bool ReadyInPostUpdate(Slot& s);
  void Resume(uint32_t index);
  void ResumeWaiting(WaitKind kind, uint64_t pass);
  void Finish(uint32_t index);
  void Compact();

  Engine& engine_;
  std::deque<Slot> slots_;  // deque: a slot never moves while its routine runs
  std::vector<uint32_t> free_;
  std::vector<Entry> order_;  // start order
  std::vector<RoutineHandle> wake_;
  uint32_t nextSerial_ = 1;
  uint64_t postPass_ = 0;
  uint64_t fixedPass_ = 0;
  uint64_t endPass_ = 0;
  size_t live_ = 0;
};

// ---- the facade game code uses (current engine) ----
RoutineHandle StartCoroutine(Behaviour* host, Routine routine);
void StopCoroutine(RoutineHandle handle);
void StopAllCoroutines(Behaviour* host);
bool IsRunning(RoutineHandle handle);

}  // namespace engine
