#pragma once
// Which animations play on which tracks of one skeleton, and when their notifications fire.
// Reads its rig's SkeletonData (durations, user events, mix times); posts Start, Interrupt, End,
// Dispose, Complete and user Event notifications to per-entry and state-wide listeners.
//
// The rules are those of the 4.x skeletal runtime: Update advances track times, switches queued
// entries (carrying leftover time) and finishes mixes; Apply detects user events and Complete.
// Notifications are queued and delivered in order at the end of each call; listeners may call
// back into the state. Where the versions differ, 4.x wins: AddEmptyAnimation with delay <= 0
// ends its fade exactly at the previous entry's completion.
//
// Our own choices, where the runtime is undefined or wrong for the game:
// - A negative entry time scale plays the animation from its end back to its start: trackTime
//   still grows (by |timeScale| per second), events fire as the pose passes them backwards, and
//   Complete fires when the start is reached (every pass when looping). Queued successors wait on
//   that growing trackTime, so they start as they would for a forward entry.
// - The empty animation never reports Complete; its End marks the end of the fade.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"

namespace engine {

class Skeleton;

namespace detail {
enum class TrackNotification;
}

class AnimationState {
 public:
  struct Listener {
    TrackEntry::Callback start = {}, interrupt = {}, end = {}, dispose = {}, complete = {};
    TrackEntry::EventCallback event = {};
  };

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData* data() const { return data_.get(); }

  void Update(float deltaSeconds);
  void Apply();
  // Lays the playing entries' bone timelines over the skeleton's animated offsets, track by
  // track (higher tracks over lower ones, each by its alpha), crossfading every entry from the
  // ones it is mixing out. Reads times only: no notification fires, nothing advances.
  void ApplyPose(Skeleton& skeleton) const;

  // Unknown names (or a track outside 0..kMaxTracks-1) log an error naming the rig and return an
  // invalid entry.
  TrackEntry SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry AddAnimation(int track, std::string_view animationName, bool loop, float delaySeconds);
  TrackEntry SetEmptyAnimation(int track, float mixDuration);
  TrackEntry AddEmptyAnimation(int track, float mixDuration, float delaySeconds);
  void SetEmptyAnimations(float mixDuration);
  // Ends current and mixing entries (End, Dispose) and drops queued ones (Dispose only), at
  // once. The skeleton keeps its pose.
  void ClearTrack(int track);
  void ClearTracks();
  // Makes room ahead for `entries` track entries with `listeners` callbacks of each kind, so a
  // first use mid-fight (a one-off effect, a rarely played move) allocates nothing.
  void Reserve(size_t entries, size_t listeners);

  TrackEntry GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // State-wide listeners hear every entry, after the entry's own listeners.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  static constexpr int kMaxTracks = 32;

 private:
  using Record = detail::TrackEntryRecord;
  struct Notification {
    detail::TrackNotification kind;
    Record* entry;
    uint32_t generation;
    const AnimationEventKey* event;
  };

  TrackEntry Handle(Record* r) const;
  bool CheckTrack(int track) const;
  const AnimationData* Find(std::string_view name) const;
  TrackEntry SetAnimation(int track, const AnimationData* animation, bool loop, bool empty);
  TrackEntry AddAnimation(int track, const AnimationData* animation, bool loop, float delay, bool empty);
  Record* ExpandToIndex(int track);
  Record* NewEntry(int track, const AnimationData* animation, bool loop, bool empty, Record* last);
  void SetCurrent(int track, Record* current, bool interrupt);
  void ClearNext(Record* entry);
  bool UpdateMixingFrom(Record* to, float delta);
  float ApplyMixingFrom(Record* to);
  // Whether the entry's animation keys any user events (the empty one keys none); only such
  // entries are handed to CollectEvents.
  static bool HasEvents(const Record* entry);
  void CollectEvents(const Record* entry, float lastProgress, float progress);
  // `progress` is Progress(entry), as the apply found it.
  void QueueEvents(Record* entry, float progress);
  // Whether a listener of the entry or of the state could hear its Complete. When none can and
  // no events were found, the apply queues nothing: a Complete nobody hears changes nothing.
  bool CompleteHeard(const Record* entry) const;
  static float Progress(const Record* entry);
  // The pose of one track's entry over `below` (its mixing chain blended in), into `out`.
  static void PoseEntry(const Record* entry, const BonePose* below, BonePose* out, BonePose* scratch, int boneCount);
  static float TrackComplete(const Record* entry);

  void Queue(detail::TrackNotification kind, Record* entry, const AnimationEventKey* event = nullptr);
  void Drain();
  void Deliver(const Notification& n);

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<detail::TrackEntryPool> pool_;
  std::vector<Record*> tracks_;
  float timeScale_ = 1.f;

  std::vector<Notification> queue_;
  bool draining_ = false;
  // Events found by the apply of one entry, with their position along its playback.
  struct FiredEvent {
    const AnimationEventKey* key;
    float progress;
  };
  std::vector<FiredEvent> fired_;

  struct ListenerSlot {
    int id;
    Listener listener;
  };
  std::vector<ListenerSlot> listeners_;
  int nextListenerId_ = 1;
  bool dispatchingListeners_ = false;
  bool listenersRemoved_ = false;

  AnimationData emptyAnimation_;
};

}  // namespace engine
