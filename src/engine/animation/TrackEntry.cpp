/*
 * Implements the pooled records behind track entries and the handles that reach them. A handle
 * holds a weak pool pointer, an index and a generation, and its accessors go through Resolve,
 * which yields the record only while all three still match. Acquire hands a record out and Release
 * resets it and raises its generation, which cuts off older handles. Getters then return a
 * default, and setters do nothing.
 */
#include "engine/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntryRecord.h"

namespace engine {

namespace detail {

// Leaves index, generation and inUse alone: the index is the record's fixed place in the pool, and
// a restarted generation could bring stale handles back to life.
void TrackEntryRecord::Reset() {
  animation = nullptr;
  empty = false;
  trackIndex = 0;
  loop = false;
  delay = 0.f;
  trackTime = 0.f;
  trackLast = nextTrackLast = -1.f;
  trackEnd = FLT_MAX;
  animationStart = animationEnd = 0.f;
  animationLast = nextAnimationLast = -1.f;
  timeScale = alpha = interruptAlpha = 1.f;
  mixTime = mixDuration = 0.f;
  eventThreshold = 0.f;
  // Cuts only this record's own links. Neighbours that still point here are not touched, so
  // whoever releases the record must unlink them, or they would lead to its next user.
  previous = next = mixingFrom = mixingTo = nullptr;
  for (auto& list : callbacks) list.clear();
  eventCallbacks.clear();
}

// Reuses the most recently released record first and grows the pool only when none is free.
// Records are held by unique_ptr, so the raw links between them survive growth of the vector.
TrackEntryRecord* TrackEntryPool::Acquire() {
  TrackEntryRecord* r;
  if (!freeList.empty()) {
    r = records[freeList.back()].get();
    freeList.pop_back();
  } else {
    records.push_back(std::make_unique<TrackEntryRecord>());
    r = records.back().get();
    r->index = static_cast<uint32_t>(records.size() - 1);
  }
  r->inUse = true;
  return r;
}

// A handle made at generation 1 stops matching once this raises the record to 2, even after
// Acquire marks the same record in use again. Releasing a record twice would list its index twice
// and give two users one record.
void TrackEntryPool::Release(TrackEntryRecord* record) {
  record->Reset();
  record->inUse = false;
  if (++record->generation == 0) record->generation = 1;  // 0 never names a live entry
  freeList.push_back(record->index);
}

void TrackEntryPool::Reserve(size_t entries, size_t listeners) {
  // Marks where the new records begin, since older ones are already in use or on the free list.
  // With 2 records and a request for 4, index 3 is pushed and then 2, so Acquire takes 2 next.
  const size_t first = records.size();
  records.reserve(entries);
  freeList.reserve(std::max(entries, first));
  while (records.size() < entries) {
    records.push_back(std::make_unique<TrackEntryRecord>());
    records.back()->index = static_cast<uint32_t>(records.size() - 1);
  }
  // Handed out lowest index first, as Acquire would have made them.
  for (size_t i = records.size(); i-- > first;) freeList.push_back(static_cast<uint32_t>(i));
  for (auto& r : records) {
    for (auto& list : r->callbacks) list.reserve(listeners);
    r->eventCallbacks.reserve(listeners);
  }
}

}  // namespace detail

namespace {
const std::string_view kEmptyName = "<empty>";
}

// The result is a borrowed pointer: the lock on the pool ends on return, so use it at once and do
// not store it.
detail::TrackEntryRecord* TrackEntry::Resolve() const {
  auto pool = pool_.lock();
  if (!pool || index_ >= pool->records.size()) return nullptr;
  detail::TrackEntryRecord* r = pool->records[index_].get();
  return r->inUse && r->generation == generation_ ? r : nullptr;
}

const AnimationData* TrackEntry::animation() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->animation : nullptr;
}
std::string_view TrackEntry::animationName() const {
  const detail::TrackEntryRecord* r = Resolve();
  if (!r) return {};
  // The view points into the animation's own name, so it must not outlive the skeleton data.
  return r->empty ? kEmptyName : std::string_view(r->animation->name);
}
bool TrackEntry::isEmptyAnimation() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->empty : false;
}
int TrackEntry::trackIndex() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->trackIndex : -1;
}
bool TrackEntry::loop() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->loop : false;
}
float TrackEntry::timeScale() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->timeScale : 0.f;
}
float TrackEntry::mixDuration() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->mixDuration : 0.f;
}
float TrackEntry::mixTime() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->mixTime : 0.f;
}
float TrackEntry::delay() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->delay : 0.f;
}
float TrackEntry::trackTime() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->trackTime : 0.f;
}
float TrackEntry::trackEnd() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->trackEnd : 0.f;
}
float TrackEntry::animationStart() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->animationStart : 0.f;
}
float TrackEntry::animationEnd() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->animationEnd : 0.f;
}
float TrackEntry::alpha() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->alpha : 0.f;
}
float TrackEntry::eventThreshold() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->eventThreshold : 0.f;
}
// trackTime is compared unwrapped, so a looping entry stays complete after its first pass.
bool TrackEntry::isComplete() const {
  const detail::TrackEntryRecord* r = Resolve();
  return r ? r->trackTime >= r->animationEnd - r->animationStart : false;
}

// Maps playback time into the window from animationStart to animationEnd. For a window of 1 to 3
// and a trackTime of 4.5, looping wraps to 0.5 and gives 1.5 forwards or 2.5 backwards; without
// looping, progress stops at 2, giving 3 or 1.
float TrackEntry::animationTime() const {
  const detail::TrackEntryRecord* r = Resolve();
  if (!r) return 0.f;
  const float length = r->animationEnd - r->animationStart;
  float progress = r->trackTime;
  // A looping window of zero length stays at progress 0, because wrapping by zero would end in
  // fmod and give NaN.
  if (r->loop)
    progress = length > 0.f ? detail::WrapTime(progress, length) : 0.f;
  else
    progress = std::min(progress, length);
  return r->timeScale < 0.f ? r->animationEnd - progress : r->animationStart + progress;
}

void TrackEntry::SetLoop(bool loop) {
  if (auto* r = Resolve()) r->loop = loop;
}
void TrackEntry::SetTimeScale(float scale) {
  if (auto* r = Resolve()) r->timeScale = std::isfinite(scale) ? scale : 0.f;
}
void TrackEntry::SetMixDuration(float seconds) {
  // With 0.f as the first argument, std::max also turns NaN into 0, since the comparison is false
  // and the first argument is returned. SetTrackTime relies on the same order.
  if (auto* r = Resolve()) r->mixDuration = std::max(0.f, seconds);
}
void TrackEntry::SetDelay(float seconds) {
  if (auto* r = Resolve()) r->delay = seconds;
}
void TrackEntry::SetTrackTime(float seconds) {
  if (auto* r = Resolve()) r->trackTime = std::max(0.f, seconds);
}
void TrackEntry::SetTrackEnd(float seconds) {
  if (auto* r = Resolve()) r->trackEnd = seconds;
}
// Start cannot pass the current end, nor end drop below start, so the order of calls matters. To
// move a window from 0–1 to 2–3, set the end first; setting the start first would clamp it to 1.
void TrackEntry::SetAnimationStart(float seconds) {
  if (auto* r = Resolve()) r->animationStart = std::clamp(seconds, 0.f, r->animationEnd);
}
void TrackEntry::SetAnimationEnd(float seconds) {
  if (auto* r = Resolve()) r->animationEnd = std::max(seconds, r->animationStart);
}
void TrackEntry::SetAlpha(float alpha) {
  if (auto* r = Resolve()) r->alpha = alpha;
}
void TrackEntry::SetEventThreshold(float threshold) {
  if (auto* r = Resolve()) r->eventThreshold = threshold;
}

// The new handle carries the neighbour's present generation, so it goes stale by itself when that
// neighbour is released.
TrackEntry TrackEntry::next() const {
  auto* r = Resolve();
  return r && r->next ? TrackEntry(pool_, r->next->index, r->next->generation) : TrackEntry();
}
TrackEntry TrackEntry::mixingFrom() const {
  auto* r = Resolve();
  return r && r->mixingFrom ? TrackEntry(pool_, r->mixingFrom->index, r->mixingFrom->generation) : TrackEntry();
}
TrackEntry TrackEntry::mixingTo() const {
  auto* r = Resolve();
  return r && r->mixingTo ? TrackEntry(pool_, r->mixingTo->index, r->mixingTo->generation) : TrackEntry();
}

// The enum value is the list index, so Start to Complete must stay 0 to 4 to fit kCallbackKinds.
// Event would be 5, past the array, and has its own list.
void TrackEntry::OnStart(Callback cb) {
  if (auto* r = Resolve()) r->callbacks[static_cast<int>(detail::TrackNotification::Start)].push_back(std::move(cb));
}
void TrackEntry::OnInterrupt(Callback cb) {
  if (auto* r = Resolve())
    r->callbacks[static_cast<int>(detail::TrackNotification::Interrupt)].push_back(std::move(cb));
}
void TrackEntry::OnEnd(Callback cb) {
  if (auto* r = Resolve()) r->callbacks[static_cast<int>(detail::TrackNotification::End)].push_back(std::move(cb));
}
void TrackEntry::OnDispose(Callback cb) {
  if (auto* r = Resolve()) r->callbacks[static_cast<int>(detail::TrackNotification::Dispose)].push_back(std::move(cb));
}
void TrackEntry::OnComplete(Callback cb) {
  if (auto* r = Resolve()) r->callbacks[static_cast<int>(detail::TrackNotification::Complete)].push_back(std::move(cb));
}
void TrackEntry::OnEvent(EventCallback cb) {
  if (auto* r = Resolve()) r->eventCallbacks.push_back(std::move(cb));
}

}  // namespace engine
