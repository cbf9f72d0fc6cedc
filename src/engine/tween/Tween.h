#pragma once
// A cheap handle to one pooled tween (index + serial): once the tween is killed, every call
// through the handle is ignored, even after its record is reused. Owns nothing, reads no content.
// Setters chain: Tweens::Move(t, end, 1.f).SetEase(Ease::Linear).OnComplete([] { ... });
// Delay, loops and auto-kill are fixed by the first update; later changes are ignored.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo };
// Normal tweens update after the behaviours' Update, Late ones after their LateUpdate.
enum class TweenUpdate { Normal, Late };

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& SetDelay(float seconds);
  // True: advance by real (unscaled) time, so the tween runs at time scale 0.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetUpdate(TweenUpdate type, bool ignoreTimeScale = false);
  // -1 loops forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetId(int id);
  Tween& SetId(std::string id);
  // What kill/pause/play by target match. Shortcut tweens target the component they move.
  Tween& SetTarget(Object* target);

  // One callback per kind; setting one again replaces it.
  Tween& OnStart(std::function<void()> callback);
  Tween& OnPlay(std::function<void()> callback);
  Tween& OnPause(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);
  // Path tweens: the index (in the final waypoint list) of each waypoint passed, in order.
  Tween& OnWaypointChange(std::function<void(int)> callback);

  // complete = true first jumps to the end value and runs OnUpdate and OnComplete (finite loops).
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
  static TweenManager* Manager();
  // Runs fn(manager, record) on the live tween behind this handle, if there is one.
  template <class Fn>
  void With(Fn&& fn);

  uint32_t index_ = 0;
  uint32_t serial_ = 0;  // 0 never names a tween
};

}  // namespace engine
