#pragma once
// The coroutine type of routines: `Routine Blink() { co_await Seconds{0.5f}; ... }`. Owns its
// frame until StartCoroutine runs the body to its first co_await and hands the frame to the
// Scheduler. Frames are recycled by size, so short routines stop allocating once warm. Reads no
// content, posts no events. co_await accepts only the waits listed at promise_type below.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scheduler/Waits.h"

namespace engine {

class AsyncOperation;
class Scheduler;

// Names one started routine. Stays valid (and reads "not running") after the routine ended.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t serial = 0;  // 0 never names a routine
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class WaitKind : uint8_t {
  None,
  NextFrame,
  Seconds,
  RealSeconds,
  FixedUpdate,
  EndOfFrame,
  Until,
  While,
  Routine,
  Async
};

// A wait as the scheduler stores it.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0.f;
  std::function<bool()> predicate;
  RoutineHandle routine;
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a co_await inside a routine turns into.
  struct Awaiter {
    promise_type* promise;
    WaitRequest request;
    bool await_ready() const;
    void await_suspend(Handle) noexcept;
    void await_resume() const noexcept {}
  };

  // co_await takes the waits of Waits.h, a RoutineHandle (until that routine has ended), a
  // Routine (started on the same host, then waited for) or a std::shared_ptr<AsyncOperation>
  // (until it is done); anything else does not compile.
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t slot = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    Awaiter await_transform(Seconds w) { return Make(WaitKind::Seconds, w.seconds); }
    Awaiter await_transform(RealSeconds w) { return Make(WaitKind::RealSeconds, w.seconds); }
    Awaiter await_transform(NextFrame) { return Make(WaitKind::NextFrame); }
    Awaiter await_transform(EndOfFrame) { return Make(WaitKind::EndOfFrame); }
    Awaiter await_transform(WaitForFixedUpdate) { return Make(WaitKind::FixedUpdate); }
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(RoutineHandle handle);
    Awaiter await_transform(Routine child);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> operation);

   private:
    Awaiter Make(WaitKind kind, float seconds = 0.f) {
      Awaiter a{this, {}};
      a.request.kind = kind;
      a.request.seconds = seconds;
      return a;
    }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False once handed to the scheduler.
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  Handle handle_;
};

}  // namespace engine
