#pragma once
// A handle to one animation queued or playing on a track of an AnimationState. Entries are
// pooled and recycled after their Dispose notification; a handle checks a generation number, so
// a stale one reads as invalid (defaults, setters ignored) instead of touching a reused entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

struct AnimationData;
struct AnimationEventKey;
namespace detail {
struct TrackEntryRecord;
struct TrackEntryPool;
}  // namespace detail

class TrackEntry {
 public:
  using Callback = std::function<void(TrackEntry)>;
  using EventCallback = std::function<void(TrackEntry, const AnimationEventKey&)>;

  TrackEntry() = default;

  bool IsValid() const { return Resolve() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  friend bool operator==(const TrackEntry& a, const TrackEntry& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_ && !a.pool_.owner_before(b.pool_) &&
           !b.pool_.owner_before(a.pool_);
  }

  const AnimationData* animation() const;
  std::string_view animationName() const;  // "<empty>" for an empty animation
  bool isEmptyAnimation() const;
  int trackIndex() const;

  bool loop() const;
  void SetLoop(bool loop);
  // Negative plays the animation from its end back to its start (see AnimationState).
  float timeScale() const;
  void SetTimeScale(float scale);
  float mixDuration() const;
  void SetMixDuration(float seconds);
  float mixTime() const;
  float delay() const;
  void SetDelay(float seconds);
  // Seconds of playback since the entry became current (grows at |timeScale|).
  float trackTime() const;
  void SetTrackTime(float seconds);
  float trackEnd() const;
  void SetTrackEnd(float seconds);
  float animationStart() const;
  void SetAnimationStart(float seconds);
  float animationEnd() const;
  void SetAnimationEnd(float seconds);
  // Where in the animation the pose is, in the animation's own seconds.
  float animationTime() const;
  // True once trackTime has reached one full playback of the animation.
  bool isComplete() const;
  float alpha() const;
  void SetAlpha(float alpha);
  // While mixing out, user events still fire if the mix percentage is below this (default 0).
  float eventThreshold() const;
  void SetEventThreshold(float threshold);

  TrackEntry next() const;
  TrackEntry mixingFrom() const;
  TrackEntry mixingTo() const;

  // Per-entry listeners; each call adds one. They run before the state-wide listeners.
  void OnStart(Callback cb);
  void OnInterrupt(Callback cb);
  void OnEnd(Callback cb);
  void OnDispose(Callback cb);
  void OnComplete(Callback cb);
  void OnEvent(EventCallback cb);

 private:
  friend class AnimationState;
  TrackEntry(std::weak_ptr<detail::TrackEntryPool> pool, uint32_t index, uint32_t generation)
      : pool_(std::move(pool)), index_(index), generation_(generation) {}
  detail::TrackEntryRecord* Resolve() const;

  std::weak_ptr<detail::TrackEntryPool> pool_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
