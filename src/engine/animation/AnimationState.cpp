/*
 * Plays animations on numbered tracks and tells listeners what happens to them. Each track holds
 * one current record, with queued successors linked through `next` and entries still fading out
 * linked through `mixingFrom`. Update advances times and switches entries, Apply finds events and
 * completions, and ApplyPose reads the resulting times. Update takes over the positions the last
 * Apply stored, so switches and track ends need an Apply between Updates. All of them only queue
 * notifications; Drain delivers these at the end of a call and returns ended records to the pool.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Skeleton.h"
#include "engine/animation/TrackEntryRecord.h"
#include "engine/core/Log.h"

namespace engine {

using detail::TrackNotification;

namespace {

// Calls each listener of a list. The listener is moved out while it runs, so one that adds
// listeners to the same list (which may grow the vector) never runs from moved storage.
template <class Fn, class... Args>
void CallEach(std::vector<Fn>& list, Args&&... args) {
  for (size_t i = 0; i < list.size(); ++i) {
    Fn fn = std::move(list[i]);
    // A moved-from callable may still test as set, so the slot is nulled to let the check after
    // the call tell whether it was reassigned.
    list[i] = nullptr;
    if (fn) fn(args...);
    // If the callback shrank the list or filled its own slot, that change stands and the old
    // callable is dropped.
    if (i < list.size() && !list[i]) list[i] = std::move(fn);
  }
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), pool_(std::make_shared<detail::TrackEntryPool>()) {
  emptyAnimation_.name = "<empty>";
  // Both vectors are emptied with clear(), which keeps their capacity, so they allocate again only
  // when one pass outgrows it.
  queue_.reserve(16);
  fired_.reserve(8);
}

AnimationState::~AnimationState() = default;

void AnimationState::Reserve(size_t entries, size_t listeners) { pool_->Reserve(entries, listeners); }

// A handle names its record by pool index and generation, not by pointer, because records are
// reused after release.
TrackEntry AnimationState::Handle(Record* r) const {
  return r ? TrackEntry(pool_, r->index, r->generation) : TrackEntry();
}

// This bound also protects ExpandToIndex, which resizes tracks_ to whatever index it is given.
bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  Debug::LogError("skeleton '{}': track {} is outside 0..{}", data_ ? data_->name : "", track, kMaxTracks - 1);
  return false;
}

const AnimationData* AnimationState::Find(std::string_view name) const {
  const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a) Debug::LogError("skeleton '{}': no animation named '{}'", data_ ? data_->name : "", name);
  return a;
}

// An unused or out-of-range track gives an invalid handle and logs nothing, unlike the setters.
TrackEntry AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return {};
  return Handle(tracks_[track]);
}

// ---------------------------------------------------------------------------------------------
// Update: advance times, switch queued entries, finish mixes.

void AnimationState::Update(float deltaSeconds) {
  const float delta = deltaSeconds * timeScale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Record* current = tracks_[i];
    if (!current) continue;
    // The point reached by the last Apply becomes the start of the next event window. If no Apply
    // ran in between, the window's start stays where it was.
    current->animationLast = current->nextAnimationLast;
    current->trackLast = current->nextTrackLast;

    const float speed = std::fabs(current->timeScale);
    float currentDelta = delta * speed;
    if (current->delay > 0.f) {
      current->delay -= currentDelta;
      // A waiting entry neither advances nor mixes, and Apply and ApplyPose skip it too.
      if (current->delay > 0.f) continue;
      // The overshoot becomes playing time: a delay of 0.1 with a step of 0.25 leaves -0.15, so
      // the entry advances by 0.15.
      currentDelta = -current->delay;
      current->delay = 0.f;
    }

    if (Record* next = current->next) {
      // The switch is tested against last frame's track time, so it happens in the first update
      // after the delay was reached; the time past the delay is carried into the new entry.
      const float nextTime = current->trackLast - next->delay;
      if (nextTime >= 0.f) {
        next->delay = 0.f;
        // nextTime is in the old entry's track time, so dividing by its speed turns it back into
        // state time. At speed 2 with trackLast 1.2 and a delay of 1, that is 0.2 / 2 = 0.1, plus
        // this frame's delta. A speed of 0 would divide by zero, hence the test.
        next->trackTime += speed == 0.f ? 0.f : (nextTime / speed + delta) * std::fabs(next->timeScale);
        // The old entry goes on playing as the one being faded out, and the `continue` below skips
        // the normal advance.
        current->trackTime += currentDelta;
        SetCurrent(static_cast<int>(i), next, true);
        // SetCurrent has just zeroed the new mixTime, and UpdateMixingFrom is skipped this frame,
        // so the whole chain's mix clocks are moved on here.
        for (Record* r = next; r->mixingFrom; r = r->mixingFrom) r->mixTime += delta;
        continue;
      }
    } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
      // With nothing queued, the track empties once an Apply has seen trackEnd and no older entry
      // is still fading. SetEmptyAnimation relies on this to free its track after the fade.
      tracks_[i] = nullptr;
      Queue(TrackNotification::End, current);
      ClearNext(current);
      continue;
    }

    if (current->mixingFrom && UpdateMixingFrom(current, delta)) {
      Record* from = current->mixingFrom;
      current->mixingFrom = nullptr;
      if (from) from->mixingTo = nullptr;
      for (; from; from = from->mixingFrom) Queue(TrackNotification::End, from);
    }
    current->trackTime += currentDelta;
  }
  Drain();
}

// Works from the oldest fading entry up to `to`, and returns true once nothing is left fading
// beneath `to`. A finished mix removes its outgoing entry from the middle of the chain, while
// older entries that still fade stay linked.
bool AnimationState::UpdateMixingFrom(Record* to, float delta) {
  Record* from = to->mixingFrom;
  if (!from) return true;
  const bool finished = UpdateMixingFrom(from, delta);
  from->animationLast = from->nextAnimationLast;
  from->trackLast = from->nextTrackLast;
  // mixTime > 0 makes sure the outgoing entry was applied at least once.
  if (to->mixTime > 0.f && to->mixTime >= to->mixDuration) {
    // If C has fully covered B while B was still fading from A, C now mixes straight from A and B
    // ends.
    to->mixingFrom = from->mixingFrom;
    if (from->mixingFrom) from->mixingFrom->mixingTo = to;
    to->interruptAlpha = from->interruptAlpha;
    Queue(TrackNotification::End, from);
    return finished;
  }
  // The outgoing entry keeps moving at its own speed while it fades.
  from->trackTime += delta * std::fabs(from->timeScale);
  // The mix clock ignores the entry's own time scale, so a slowed entry still fades in over
  // mixDuration seconds of state time.
  to->mixTime += delta;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Apply: find user events and completions.

inline bool AnimationState::HasEvents(const Record* entry) {
  return !entry->empty && entry->animation && !entry->animation->events.empty();
}

inline bool AnimationState::CompleteHeard(const Record* entry) const {
  return !listeners_.empty() || !entry->callbacks[static_cast<int>(TrackNotification::Complete)].empty();
}

// Time into the played range, from 0 to its length, before animationStart is added. At track time
// 2.5 with length 1, a loop gives 0.5 and a single play holds at 1. A loop of no length gives 0
// instead of wrapping by zero.
inline float AnimationState::Progress(const Record* entry) {
  const float length = entry->animationEnd - entry->animationStart;
  if (entry->loop) return length > 0.f ? detail::WrapTime(entry->trackTime, length) : 0.f;
  return std::min(entry->trackTime, length);
}

// The track time at which the entry next completes. A loop of length 2 at track time 5 gives 2 *
// (1 + 2) = 6; a single play gives its length, or the present track time once it is past that.
float AnimationState::TrackComplete(const Record* entry) {
  const float length = entry->animationEnd - entry->animationStart;
  if (length != 0.f) {
    if (entry->loop) return length * (1.f + std::floor(entry->trackTime / length));
    if (entry->trackTime < length) return length;
  }
  return entry->trackTime;
}

// Fading entries are handled before the current one, so their notifications come first. Listeners
// run only in Drain, after the loop, so none can resize tracks_ while it is being walked.
void AnimationState::Apply() {
  for (Record* current : tracks_) {
    if (!current || current->delay > 0.f) continue;
    if (current->mixingFrom) ApplyMixingFrom(current);
    const float progress = Progress(current);
    if (HasEvents(current)) CollectEvents(current, current->animationLast, progress);
    if (!fired_.empty() || CompleteHeard(current)) QueueEvents(current, progress);
    // fired_ is scratch shared by all entries; what is left in it would be reported for the next
    // one.
    fired_.clear();
    current->nextAnimationLast = progress;
    // This also marks the entry as applied: SetAnimation replaces an entry whose nextTrackLast is
    // still -1 and mixes from any other.
    current->nextTrackLast = current->trackTime;
  }
  Drain();
}

// ---------------------------------------------------------------------------------------------
// Pose: what the bones look like at the entries' current times.

void AnimationState::PoseEntry(const Record* entry, const BonePose* below, BonePose* out, BonePose* scratch,
                               int boneCount) {
  // Each sample starts from the pose of the lower tracks, so bones the clip does not key keep it.
  // The empty animation yields exactly that pose, which is why mixing to it fades the track out.
  auto sample = [&](const Record* r, BonePose* into) {
    std::copy(below, below + boneCount, into);
    if (r->empty || !r->animation || r->animation->timelines.empty()) return;
    const float progress = Progress(r);
    // A reversed entry counts back from the end: with animationEnd 2 and progress 0.5 it shows
    // time 1.5.
    const float time = r->timeScale < 0.f ? r->animationEnd - progress : r->animationStart + progress;
    ApplyBoneTimelines(r->animation->timelines, time, 1.f, into, boneCount);
  };
  // The oldest entry of the mixing chain first, then each newer one faded in over it. Chains
  // deeper than a few entries (many animations set within one mix) lose their oldest ones.
  constexpr int kMaxChain = 8;
  const Record* chain[kMaxChain];
  int depth = 0;
  for (const Record* r = entry; r && depth < kMaxChain; r = r->mixingFrom) chain[depth++] = r;
  // The oldest entry kept is laid down at full strength, as there is nothing older to fade it
  // from.
  sample(chain[depth - 1], out);
  for (int i = depth - 2; i >= 0; --i) {
    const Record* r = chain[i];
    sample(r, scratch);
    // The weight of the newer entry: 0.1 s into a 0.4 s mix gives 0.25. Without a mix duration it
    // covers the older ones at once.
    const float mix = r->mixDuration <= 0.f ? 1.f : std::min(1.f, r->mixTime / r->mixDuration);
    BlendBonePoses(out, scratch, mix, out, boneCount);
  }
}

void AnimationState::ApplyPose(Skeleton& skeleton) const {
  const int boneCount = static_cast<int>(skeleton.bones().size());
  if (boneCount == 0) return;
  BonePose* below = skeleton.poseScratch(0);
  BonePose* track = skeleton.poseScratch(1);
  BonePose* scratch = skeleton.poseScratch(2);
  // The skeleton's present pose is the base of the lowest track.
  for (int i = 0; i < boneCount; ++i) below[i] = skeleton.bones()[static_cast<size_t>(i)].pose;
  bool posed = false;
  for (const Record* current : tracks_) {
    if (!current || current->delay > 0.f) continue;
    PoseEntry(current, below, track, scratch, boneCount);
    // The result is written back to `below`, so each track is laid over all the lower ones.
    BlendBonePoses(below, track, current->alpha, below, boneCount);
    posed = true;
  }
  // With no playing entry the skeleton is left as it was.
  if (!posed) return;
  for (int i = 0; i < boneCount; ++i) skeleton.bones()[static_cast<size_t>(i)].pose = below[i];
}

// Does Apply's work for the entries fading out, oldest first, and returns how far `to` has faded
// in. The caller must make sure that to->mixingFrom is set.
float AnimationState::ApplyMixingFrom(Record* to) {
  Record* from = to->mixingFrom;
  if (from->mixingFrom) ApplyMixingFrom(from);
  const float mix = to->mixDuration == 0.f ? 1.f : std::min(1.f, to->mixTime / to->mixDuration);
  const float progress = Progress(from);
  // An entry fading out keeps reporting Complete; its user events only below its threshold.
  if (mix < from->eventThreshold && HasEvents(from)) CollectEvents(from, from->animationLast, progress);
  // In a switch without a mix duration the outgoing entry reports neither events nor Complete.
  if (to->mixDuration > 0.f && (!fired_.empty() || CompleteHeard(from))) QueueEvents(from, progress);
  fired_.clear();
  // The position moves on even when events were held back by the threshold, so they are not
  // reported late.
  from->nextAnimationLast = progress;
  from->nextTrackLast = from->trackTime;
  return mix;
}

// Events whose position along the playback lies in (last, now], wrapping once for loops.
// Positions are measured from the start of the playback, so a reversed entry meets its keys
// from the animation's end backwards.
void AnimationState::CollectEvents(const Record* entry, float lastProgress, float progress) {
  const auto& keys = entry->animation->events;
  const bool reverse = entry->timeScale < 0.f;
  const size_t n = keys.size();
  // Reversed entries walk the keys from the back, so positions still rise if key times do. With
  // animationEnd 2, a key at 1.5 is met at position 0.5.
  auto positionOf = [&](size_t k) -> std::pair<const AnimationEventKey*, float> {
    const AnimationEventKey& key = reverse ? keys[n - 1 - k] : keys[k];
    return {&key, reverse ? entry->animationEnd - key.time : key.time - entry->animationStart};
  };
  // The playback wrapped. Going from 0.9 to 0.2 first takes keys after 0.9, then those up to 0.2;
  // starting the second search at -1 lets a key at 0 count.
  if (lastProgress > progress) {
    for (size_t k = 0; k < n; ++k) {
      auto [key, p] = positionOf(k);
      if (p > lastProgress) fired_.push_back({key, p});
    }
    lastProgress = -1.f;
  }
  for (size_t k = 0; k < n; ++k) {
    auto [key, p] = positionOf(k);
    if (p > lastProgress && p <= progress) fired_.push_back({key, p});
  }
}

// Orders what CollectEvents found around the entry's Complete. trackLastWrapped is NaN when it is
// not needed or the length is 0; every comparison with NaN is false, so it then neither splits the
// events nor signals a wrap.
void AnimationState::QueueEvents(Record* entry, float progress) {
  const float length = entry->animationEnd - entry->animationStart;
  size_t i = 0;
  const size_t n = fired_.size();
  // Only events and looping completions look at where the last pass was.
  const float trackLastWrapped = (n > 0 || entry->loop) && length > 0.f
                                     ? detail::WrapTime(entry->trackLast, length)
                                     : std::numeric_limits<float>::quiet_NaN();
  // Events up to the end of this pass, then Complete, then events of the next pass.
  for (; i < n; ++i) {
    // An event before the last position belongs to the next pass. In a loop of length 1 going from
    // 0.9 to 0.2, the key at 0.95 is sent, then Complete, then the key at 0.1.
    if (fired_[i].progress < trackLastWrapped) break;
    // Keys outside the played range are dropped, here those past its end and below those before
    // its start.
    if (fired_[i].progress > length) continue;
    Queue(TrackNotification::Event, entry, fired_[i].key);
  }
  // A loop completes when its wrapped time went backwards. A single play completes in the pass
  // that reaches its length, and the animationLast test stops it from completing again while it
  // holds there.
  bool complete;
  if (entry->loop)  // `progress` is the looping entry's time wrapped into its length (Progress)
    complete = length == 0.f || trackLastWrapped > progress;
  else
    complete = progress >= length && entry->animationLast < length;
  if (complete && !entry->empty) Queue(TrackNotification::Complete, entry);
  for (; i < n; ++i) {
    if (fired_[i].progress < 0.f) continue;
    Queue(TrackNotification::Event, entry, fired_[i].key);
  }
}

// ---------------------------------------------------------------------------------------------
// Setting and queueing animations.

AnimationState::Record* AnimationState::ExpandToIndex(int track) {
  if (track < static_cast<int>(tracks_.size())) return tracks_[track];
  // Growing may move the vector's storage, so callers index tracks_ again instead of holding
  // references into it.
  tracks_.resize(track + 1, nullptr);
  return nullptr;
}

AnimationState::Record* AnimationState::NewEntry(int track, const AnimationData* animation, bool loop, bool empty,
                                                 Record* last) {
  Record* r = pool_->Acquire();
  // Records come back from the pool with their last use's values, so Reset must precede the
  // assignments.
  r->Reset();
  r->animation = animation;
  r->empty = empty;
  r->trackIndex = track;
  r->loop = loop;
  r->animationEnd = animation->duration;
  // The mix time belongs to the pair of animations, old to new. With no predecessor there is
  // nothing to fade from, so it is 0.
  r->mixDuration = last && data_ ? data_->GetMix(last->animation, animation) : 0.f;
  return r;
}

// Makes `current` the track's entry and hangs the one it replaces beneath it to fade out.
// `interrupt` is false when that older entry was already told of its interruption.
void AnimationState::SetCurrent(int track, Record* current, bool interrupt) {
  Record* from = ExpandToIndex(track);
  tracks_[track] = current;
  current->previous = nullptr;
  if (from) {
    if (interrupt) Queue(TrackNotification::Interrupt, from);
    current->mixingFrom = from;
    from->mixingTo = current;
    current->mixTime = 0.f;
    // Remember how far an interrupted crossfade had got.
    if (from->mixingFrom && from->mixDuration > 0.f)
      current->interruptAlpha *= std::min(1.f, from->mixTime / from->mixDuration);
  }
  // Queued after Interrupt, so listeners hear the old entry give way before the new one starts.
  Queue(TrackNotification::Start, current);
}

// Queued entries never started, so they get no End. Their records are released only in Drain, so
// the links can still be followed here.
void AnimationState::ClearNext(Record* entry) {
  for (Record* next = entry->next; next; next = next->next) Queue(TrackNotification::Dispose, next);
  entry->next = nullptr;
}

TrackEntry AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  if (!CheckTrack(track)) return {};
  const AnimationData* a = Find(animationName);
  return a ? SetAnimation(track, a, loop, false) : TrackEntry();
}

TrackEntry AnimationState::SetAnimation(int track, const AnimationData* animation, bool loop, bool empty) {
  bool interrupt = true;
  Record* current = ExpandToIndex(track);
  if (current) {
    if (current->nextTrackLast == -1.f) {
      // Never applied: replace it instead of mixing from it.
      tracks_[track] = current->mixingFrom;
      Queue(TrackNotification::Interrupt, current);
      Queue(TrackNotification::End, current);
      ClearNext(current);
      // If A plays and B then C are set before the next Apply, B ends unseen and C mixes from A
      // with the mix time for A to C. A had its Interrupt when B was set.
      current = current->mixingFrom;
      interrupt = false;
    } else {
      ClearNext(current);
    }
  }
  Record* entry = NewEntry(track, animation, loop, empty, current);
  SetCurrent(track, entry, interrupt);
  // Taken before Drain, because a listener may end the entry and release its record.
  TrackEntry handle = Handle(entry);
  Drain();
  return handle;
}

TrackEntry AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delaySeconds) {
  if (!CheckTrack(track)) return {};
  const AnimationData* a = Find(animationName);
  return a ? AddAnimation(track, a, loop, delaySeconds, false) : TrackEntry();
}

TrackEntry AnimationState::AddAnimation(int track, const AnimationData* animation, bool loop, float delay, bool empty) {
  Record* last = ExpandToIndex(track);
  if (last)
    while (last->next) last = last->next;
  Record* entry = NewEntry(track, animation, loop, empty, last);
  TrackEntry handle = Handle(entry);
  if (!last) {
    // On an empty track the entry becomes current at once, so Start is sent now, and it waits out
    // the delay itself.
    entry->delay = std::max(0.f, delay);
    SetCurrent(track, entry, true);
    Drain();
    return handle;
  }
  last->next = entry;
  entry->previous = last;
  // delay <= 0: start so that the crossfade ends at the previous entry's completion (or -delay
  // seconds before it).
  if (delay <= 0.f) delay += TrackComplete(last) - entry->mixDuration;
  // Measured on the previous entry's track time. If that completes at 2 and the mix takes 0.2, a
  // delay of 0 becomes 1.8 and one of -0.3 becomes 1.5.
  entry->delay = delay;
  return handle;
}

TrackEntry AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (!CheckTrack(track)) return {};
  mixDuration = std::max(0.f, mixDuration);
  TrackEntry e = SetAnimation(track, &emptyAnimation_, false, true);
  e.SetMixDuration(mixDuration);
  // Ending at the length of the fade lets Update clear the track once the fade is over.
  e.SetTrackEnd(mixDuration);
  return e;
}

TrackEntry AnimationState::AddEmptyAnimation(int track, float mixDuration, float delaySeconds) {
  if (!CheckTrack(track)) return {};
  mixDuration = std::max(0.f, mixDuration);
  TrackEntry e = AddAnimation(track, &emptyAnimation_, false, delaySeconds, true);
  if (Record* r = e.Resolve()) {
    // AddAnimation used the rig's mix time, so the delay is worked out again with the requested
    // one: a completion at 2 and a fade of 0.5 give 1.5. Without a previous entry its clamped
    // delay stands.
    if (delaySeconds <= 0.f && r->previous) r->delay = TrackComplete(r->previous) - mixDuration + delaySeconds;
    r->mixDuration = mixDuration;
    r->trackEnd = mixDuration;
  }
  return e;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
  // By index, with the size read again each time, since listeners run inside the loop and may add
  // tracks.
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (tracks_[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Record* current = tracks_[track];
  if (!current) return;
  Queue(TrackNotification::End, current);
  ClearNext(current);
  for (Record* entry = current;;) {
    Record* from = entry->mixingFrom;
    if (!from) break;
    Queue(TrackNotification::End, from);
    entry->mixingFrom = nullptr;
    entry->mixingTo = nullptr;
    entry = from;
  }
  // Emptied before delivery, so an animation set by an End listener lands on a free track and is
  // not wiped afterwards.
  tracks_[track] = nullptr;
  Drain();
}

void AnimationState::ClearTracks() {
  const bool wasDraining = draining_;
  draining_ = true;  // one delivery pass for every track
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
  // Also done before delivery, so tracks that listeners start are kept.
  tracks_.clear();
  // When called from a listener this stays true, and the Drain already running delivers the rest.
  draining_ = wasDraining;
  Drain();
}

// ---------------------------------------------------------------------------------------------
// Notifications

int AnimationState::AddListener(Listener listener) {
  // Ids start at 1 because 0 marks a removed slot.
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void AnimationState::RemoveListener(int id) {
  for (auto& slot : listeners_)
    if (slot.id == id) {
      slot.id = 0;
      listenersRemoved_ = true;
    }
  // During delivery the slot is only marked, since erasing it would shift the others under
  // Deliver's index; Deliver erases it afterwards.
  if (!dispatchingListeners_ && listenersRemoved_) {
    std::erase_if(listeners_, [](const ListenerSlot& s) { return s.id == 0; });
    listenersRemoved_ = false;
  }
}

void AnimationState::Queue(TrackNotification kind, Record* entry, const AnimationEventKey* event) {
  queue_.push_back({kind, entry, entry->generation, event});
}

void AnimationState::Drain() {
  // A call made from a listener returns here, and its notifications wait for the loop already
  // running.
  if (draining_ || queue_.empty()) return;  // most updates queue nothing
  draining_ = true;
  // Listeners may queue more; the loop picks them up in order.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Copied, because listeners may queue more and move the vector's storage.
    const Notification n = queue_[i];
    // The record was released, and perhaps reused, since this was queued, so the notification no
    // longer concerns it.
    if (!n.entry->inUse || n.entry->generation != n.generation) continue;
    Deliver(n);
    if (n.kind == TrackNotification::End) Deliver({TrackNotification::Dispose, n.entry, n.generation, nullptr});
    // Releasing comes last, so listeners of End and Dispose can still use the handle.
    if (n.kind == TrackNotification::End || n.kind == TrackNotification::Dispose) pool_->Release(n.entry);
  }
  queue_.clear();
  draining_ = false;
}

void AnimationState::Deliver(const Notification& n) {
  // The pool can grow while listeners run, but records never move: they are held by pointer.
  Record* r = n.entry;
  const TrackEntry handle = Handle(r);
  if (n.kind == TrackNotification::Event)
    CallEach(r->eventCallbacks, handle, *n.event);
  else
    CallEach(r->callbacks[static_cast<int>(n.kind)], handle);

  const bool outer = !dispatchingListeners_;
  dispatchingListeners_ = true;
  // By index and moved out while running: a listener may add listeners and grow the list.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].id == 0) continue;
    if (n.kind == TrackNotification::Event) {
      TrackEntry::EventCallback fn = std::move(listeners_[i].listener.event);
      listeners_[i].listener.event = nullptr;
      if (fn) fn(handle, *n.event);
      // The slot still exists even if the listener removed itself, because removal is put off
      // while dispatching.
      if (!listeners_[i].listener.event) listeners_[i].listener.event = std::move(fn);
      continue;
    }
    // Picks the callback for this kind, so that the move-out and put-back below are written once.
    // Events take a second argument and were handled above.
    TrackEntry::Callback Listener::*member = nullptr;
    switch (n.kind) {
      case TrackNotification::Start:
        member = &Listener::start;
        break;
      case TrackNotification::Interrupt:
        member = &Listener::interrupt;
        break;
      case TrackNotification::End:
        member = &Listener::end;
        break;
      case TrackNotification::Dispose:
        member = &Listener::dispose;
        break;
      case TrackNotification::Complete:
        member = &Listener::complete;
        break;
      case TrackNotification::Event:
        break;
    }
    TrackEntry::Callback fn = std::move(listeners_[i].listener.*member);
    listeners_[i].listener.*member = nullptr;
    if (fn) fn(handle);
    if (!(listeners_[i].listener.*member)) listeners_[i].listener.*member = std::move(fn);
  }
  if (outer) {
    dispatchingListeners_ = false;
    if (listenersRemoved_) {
      std::erase_if(listeners_, [](const ListenerSlot& s) { return s.id == 0; });
      listenersRemoved_ = false;
    }
  }
}

}  // namespace engine
