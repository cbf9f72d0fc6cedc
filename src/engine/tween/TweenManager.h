#pragma once
// Owns every tween as a pooled record reused by index, updated in creation order (Normal ones in
// PostUpdate, Late ones in LateUpdate, first in both). Reads no content, posts no events; holds
// targets weakly and kills a tween silently once its target is gone. Game code goes through the
// Tweens facade and Tween handles. This is the timing of every tween (delay, loops, ease,
// callbacks, kill/pause/complete); what each kind changes is its payload in TweenKinds.h.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKinds.h"

namespace engine {

class Engine;
class Transform;

class TweenManager : public EngineSystem {
 public:
  explicit TweenManager(Engine& engine) : engine_(engine) {}

  // Kills made while tween callbacks run stop the tween at once, but its OnKill and the reuse of
  // its record wait until the outermost callback returns. Updating allocates nothing.
  int Order() const override { return Place(PostUpdateOrder::Tweens); }
  void PostUpdate() override { RunPass(false); }
  // Nothing in play updates late: the late pass is skipped unless some entry asks for it.
  void LateUpdate() override {
    if (lateEntries_ > 0) RunPass(true);
  }

  // ---- creation (null transform: an error is logged and an empty handle returned) ----
  // A move, scale, rotation or look-at of the transform.
  Tween Create(Transform* transform, TweenPayload payload, float duration);
  Tween CreatePath(Transform* transform, const std::vector<Vector3>& waypoints, float duration, PathType type,
                   int resolution, bool world);
  // Makes path buffers ahead until `count` path tweens can run at once without allocating, each
  // with the room a route of up to TweenPath::kRoomPoints points at `resolution` needs. For a
  // scene that knows its busiest moment; the buffers stay for the life of the manager.
  void ReservePaths(size_t count, int resolution);
  // Null getter and from: an error is logged and an empty handle returned.
  template <class T>
  Tween CreateValue(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                    float duration, const T* from);

  // ---- global control; each returns how many tweens it touched ----
  int KillTarget(const Object* target, bool complete);
  int KillId(int id, bool complete);
  int KillId(std::string_view id, bool complete);
  int KillAll(bool complete);
  int PauseTarget(const Object* target);
  int PlayTarget(const Object* target);
  int CompleteTarget(const Object* target);
  bool IsTweening(const Object* target) const;
  int TotalActive() const;
  int TotalPlaying() const;

 private:
  friend class Tween;

  enum class State : uint8_t { Free, Alive, Killed };
  // The callback kinds, each one slot; OnWaypointChange is the last.
  enum Callback : uint8_t {
    kOnStart,
    kOnPlay,
    kOnPause,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnKill,
    kPlainCallbacks
  };
  static constexpr uint8_t kOnWaypointChangeBit = 1u << kPlainCallbacks;

  // What one update of one tween reads, kept small so a pass over thousands of tweens stays in
  // the cache: the first cache line holds what decides whether and how far it moves, the next
  // one the payload (its kind too, which std::variant keeps after the values). What an update
  // rarely needs lives in the record's Extras.
  struct alignas(64) Data {
    uint32_t self = 0;  // this record's index
    uint32_t serial = 0;
    State state = State::Free;
    bool playing = false;
    bool started = false;
    bool delayComplete = false;
    bool complete = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool late = false;
    bool hadTarget = false;
    bool targetIsTransform = false;  // a shortcut's target is the transform it moves: one check serves both
    bool movesTransform = false;
    bool hasIntId = false;
    bool hasStringId = false;
    bool hasDelay = false;  // its delay and the time spent in it are in its Extras
    uint8_t callbacks = 0;  // a bit per callback kind that is set
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Ref<Object> target;
    Ref<Transform> transform;
    float overshoot = kDefaultOvershoot;
    float duration = 0.f;
    float elapsed = 0.f;
    int loops = 1;
    int completedLoops = 0;
    TweenPayload payload;
  };
  static_assert(sizeof(Data) <= 128, "two cache lines a record");
  // The callbacks, the string id and a path's buffers of the record with the same index. A path
  // tween borrows its buffers from the spares and gives them back when its record is released,
  // so there are only as many as path tweens ever ran at once, and they keep their capacity.
  struct alignas(64) Extras {
    ValueAccessors value;  // first, so a value tween's getter and setter share one cache line
    std::function<void()> callbacks[kPlainCallbacks];
    std::function<void(int)> onWaypointChange;
    std::string stringId;
    int intId = 0;
    float delay = 0.f;
    float delayElapsed = 0.f;
    int lastWaypoint = -1;  // the last one OnWaypointChange was told of
    std::unique_ptr<PathTween::Buffers> pathBuffers;
  };
  // Records by index in blocks that never move, so a record stays put while its callbacks run
  // and records made one after another sit side by side.
  template <class T>
  class Blocks {
   public:
    T& operator[](uint32_t index) { return blocks_[index / kPerBlock][index % kPerBlock]; }
    const T& operator[](uint32_t index) const { return blocks_[index / kPerBlock][index % kPerBlock]; }
    uint32_t size() const { return size_; }
    T& EmplaceBack() {
      if (size_ % kPerBlock == 0) blocks_.push_back(std::make_unique<T[]>(kPerBlock));
      return (*this)[size_++];
    }

   private:
    static constexpr uint32_t kPerBlock = 256;
    std::vector<std::unique_ptr<T[]>> blocks_;
    uint32_t size_ = 0;
  };
  struct Entry {
    uint32_t index;
    uint32_t serial;
    bool late;  // a copy, so a pass skips the other pass's tweens without reading their records
    bool value;  // a value tween, whose getter and setter are fetched with its record
  };
  // Defers OnKill and slot reuse until the outermost call that may run callbacks returns.
  class CallbackScope {
   public:
    explicit CallbackScope(TweenManager& m) : m_(m) { ++m_.callbackDepth_; }
    ~CallbackScope() {
      if (--m_.callbackDepth_ == 0) m_.FlushKills();
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

   private:
    TweenManager& m_;
  };

  Data* Resolve(const Tween& handle);
  const Data* Resolve(const Tween& handle) const;
  Data& Allocate(TweenPayload&& payload, float duration);
  static Tween HandleOf(const Data& d) { return Tween(d.self, d.serial); }
  void Release(uint32_t index);

  void SetCallback(Data& d, Callback kind, std::function<void()> callback);
  void SetWaypointCallback(Data& d, std::function<void(int)> callback);
  void SetStringId(Data& d, std::string id);
  void SetLate(Data& d, bool late);
  void SetTarget(Data& d, Object* target);

  void RunPass(bool late);
  bool StepWithinItsLoop(Data& d, float delta);
  void Step(Data& d, float delta);
  // Whether the tween's target or transform is gone; `moved` is the transform it moves (null for
  // value tweens).
  bool TargetLost(const Data& d, Transform*& moved) const;
  void Startup(Data& d, Transform* moved);
  void Goto(Data& d, Transform* moved, float elapsed, bool completing);
  void FireWaypoints(Data& d, int index);
  void CompleteTween(Data& d);
  void KillTween(Data& d, bool complete);
  void MarkKilled(Data& d);
  void PauseTween(Data& d);
  void PlayTween(Data& d);
  void FlushKills();
  void Compact();
  enum class Control : uint8_t { Kill, Pause, Play, Complete };
  template <class Match>
  int ForEachMatch(Match match, bool complete, Control control);
  // Runs the tween's callback of that kind, if it has one.
  void Fire(Data& d, Callback kind) {
    if (d.callbacks & (1u << kind)) RunCallback(d, kind);
  }
  void RunCallback(Data& d, Callback kind);

  // Starts fetching what stepping the tween of `e` reads from its record.
  void Prefetch(const Entry& e) const;

  Engine& engine_;
  Blocks<Data> slots_;
  // Each record's serial while it is alive (0 once released), apart from the records: a pass and
  // its compaction tell the dead entries from the live ones without fetching their records.
  std::vector<uint32_t> liveSerials_;
  Blocks<Extras> extras_;
  std::vector<std::unique_ptr<PathTween::Buffers>> spareBuffers_;
  // Freed records, reused oldest first: tweens tend to end in the order they began, so records
  // made one after another stay side by side in memory and a pass reads them in order.
  class FreeRing {
   public:
    bool empty() const { return count_ == 0; }
    uint32_t Pop() {
      const uint32_t index = ring_[head_];
      head_ = (head_ + 1) % ring_.size();
      --count_;
      return index;
    }
    void Push(uint32_t index) {
      if (count_ == ring_.size()) Grow();
      ring_[(head_ + count_) % ring_.size()] = index;
      ++count_;
    }

   private:
    void Grow() {
      std::vector<uint32_t> bigger(std::max<size_t>(64, ring_.size() * 2));
      for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
      ring_.swap(bigger);
      head_ = 0;
    }
    std::vector<uint32_t> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
  };
  FreeRing free_;
  std::vector<Entry> order_;  // creation order
  size_t lateEntries_ = 0;    // entries of order_ marked late, live or not yet compacted
  std::vector<Entry> pendingKills_;
  int callbackDepth_ = 0;
  bool flushing_ = false;
  size_t live_ = 0;
  static inline uint32_t nextSerial_ = 1;  // process-wide, so handles never match another engine's tweens
};

}  // namespace engine
