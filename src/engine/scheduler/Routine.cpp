#include "engine/scheduler/Routine.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// Recycles coroutine frames by size class (64-byte steps up to 1 KiB), so that routines started
// over and over, such as delayed actions, stop allocating once warm. Main thread only, like the
// scheduler. The lists are plain pointers that are never torn down, so a frame released during
// static destruction still finds them.
struct FrameAllocator {
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 16;
  struct Block {
    Block* next;
  };
  Block* lists[kClasses];

  static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

  void* Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (Block* b = lists[c]) {
      lists[c] = b->next;
      return b;
    }
    return ::operator new((c + 1) * kStep);
  }
  void Release(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* b = static_cast<Block*>(p);
    b->next = lists[c];
    lists[c] = b;
  }
};

constinit FrameAllocator frames{};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return frames.Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { frames.Release(frame, size); }

void Routine::promise_type::unhandled_exception() noexcept {
  // A throwing routine ends; the frame loop goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError("a routine ended with an exception: {}", e.what());
  } catch (...) {
    Debug::LogError("a routine ended with an unknown exception");
  }
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  Awaiter a = Make(WaitKind::Until);
  a.request.predicate = std::move(w.predicate);
  return a;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  Awaiter a = Make(WaitKind::While);
  a.request.predicate = std::move(w.predicate);
  return a;
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle handle) {
  Awaiter a = Make(WaitKind::Routine);
  a.request.routine = handle;
  return a;
}

Routine::Awaiter Routine::promise_type::await_transform(Routine child) {
  Awaiter a = Make(WaitKind::Routine);
  if (scheduler) a.request.routine = scheduler->StartChild(slot, std::move(child));
  return a;
}

Routine::Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
  Awaiter a = Make(WaitKind::Async);
  a.request.operation = std::move(operation);
  return a;
}

bool Routine::Awaiter::await_ready() const {
  // Already-finished things continue at once; every timed or per-frame wait suspends.
  switch (request.kind) {
    case WaitKind::Routine:
      return !promise->scheduler || !promise->scheduler->IsRunning(request.routine);
    case WaitKind::Async:
      return !request.operation || request.operation->isDone();
    default:
      return false;
  }
}

void Routine::Awaiter::await_suspend(Handle) noexcept {
  promise->scheduler->Suspend(promise->slot, std::move(request));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
