#pragma once
// Owns every tween as a pooled record reused by index, updated in creation order (Normal ones in
// PostUpdate, Late ones in LateUpdate, first in both). Reads no content, posts no events; holds
// targets weakly and kills a tween silently once its target is gone. Game code goes through the
// Tweens facade and Tween handles. This is the timing of every tween (delay, loops, ease,
// callbacks, kill/pause/complete); what each kind changes is its payload in TweenKinds.h.

#include <cstdint>
#include <deque>
#include <functional>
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
  void LateUpdate() override { RunPass(true); }

  // ---- creation (null transform: an error is logged and an empty handle returned) ----
  // A move, scale, rotation or look-at of the transform.
  Tween Create(Transform* transform, TweenPayload payload, float duration);
  Tween CreatePath(Transform* transform, const std::vector<Vector3>& waypoints, float duration, PathType type,
                   int resolution, bool world);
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

  struct Data {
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
    bool hasIntId = false;
    bool hasStringId = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float duration = 0.f;
    float delay = 0.f;
    float delayElapsed = 0.f;
    float elapsed = 0.f;
    int loops = 1;
    int completedLoops = 0;
    int intId = 0;
    std::string stringId;
    Ref<Object> target;
    Ref<Transform> transform;
    TweenPayload payload;
    int lastWaypoint = -1;  // the last one OnWaypointChange was told of
    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onWaypointChange;
  };
  struct Entry {
    uint32_t index;
    uint32_t serial;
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

  void RunPass(bool late);
  void Step(Data& d, float delta);
  bool TargetLost(const Data& d) const;
  void Startup(Data& d);
  void Goto(Data& d, float elapsed, bool completing);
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
  template <class Fn>
  void Fire(Data& d, Fn Data::*member);

  Engine& engine_;
  std::deque<Data> slots_;  // deque: a record never moves while its callbacks run
  std::vector<uint32_t> free_;
  std::vector<Entry> order_;  // creation order
  std::vector<Entry> pendingKills_;
  std::vector<PathTween::Buffers> spareBuffers_;  // from released path tweens, for the next ones
  int callbackDepth_ = 0;
  bool flushing_ = false;
  size_t live_ = 0;
  static inline uint32_t nextSerial_ = 1;  // process-wide, so handles never match another engine's tweens
};

}  // namespace engine
