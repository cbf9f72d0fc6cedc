/*
 * Returns pooled objects when their countdowns end. Start files a place under a batch and records
 * it as a member in a shared ring; PreUpdate ages the batches, marks the live members of those
 * that ran out, then despawns them in place order. Stopping or restarting never searches the ring:
 * a stale member is recognised by its place's flags and start count.
 */
#include "game/util/PoolReturns.h"

#include <algorithm>
#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "game/util/AutoDisableObject.h"

PoolReturns& PoolReturns::Current() { return engine::Engine::Current().System<PoolReturns>(); }

uint32_t PoolReturns::Acquire(AutoDisableObject* owner) {
  const uint32_t slot = engine::TakeSlot(entries_, freeSlots_);
  Entry& e = entries_[slot];
  e.pool = nullptr;
  e.owner = owner;
  e.pending = e.due = false;
  ++e.starts;  // whatever a batch still remembers of the place's last owner is stale
  return slot;
}

void PoolReturns::Release(uint32_t slot) {
  Entry& e = entries_[slot];
  e.pool = nullptr;
  e.owner = nullptr;
  e.pending = e.due = false;
  freeSlots_.push_back(slot);
}

// Lengths are matched exactly, so 0.5 and 0.51 get separate batches. The returned reference holds
// only until another batch is added.
PoolReturns::Batch& PoolReturns::BatchFor(float seconds, int64_t startFrame) {
  // Batches are made in frame order: this frame's, if any, are the last ones.
  for (auto it = batches_.rbegin(); it != batches_.rend() && it->startFrame == startFrame; ++it)
    if (it->seconds == seconds) return *it;
  Batch& batch = batches_.emplace_back();
  batch.remaining = batch.seconds = seconds;
  batch.startFrame = startFrame;
  batch.id = nextBatchId_++;
  batch.first = batch.end = ringTail_;
  return batch;
}

void PoolReturns::PushMember(const Member& m) {
  if (ringTail_ - ringHead_ == ring_.size()) {
    // Full: double it, keeping every live member at its position.
    std::vector<Member> grown(std::max<size_t>(64, ring_.size() * 2));
    // Positions are masked by the ring's size, so each member is copied to its slot under the new
    // mask; position 70 sits at 6 in a ring of 64 but at 70 in one of 128.
    for (uint64_t p = ringHead_; p < ringTail_; ++p) grown[p & (grown.size() - 1)] = MemberAt(p);
    ring_.swap(grown);
  }
  ring_[ringTail_ & (ring_.size() - 1)] = m;
  ++ringTail_;
}

void PoolReturns::Start(uint32_t slot, engine::SpawnPool* pool, float seconds, int64_t startFrame) {
  Entry& e = entries_[slot];
  e.pool = pool;
  e.pending = true;
  e.due = false;
  // Restarting a running countdown makes its earlier member stale, so only the newest start can
  // expire.
  ++e.starts;
  Batch& batch = BatchFor(seconds, startFrame);
  PushMember({slot, e.starts, batch.id});
  batch.end = ringTail_;
}

void PoolReturns::PreUpdate() {
  const int64_t frame = engine::Time::frameCount();
  const float dt = engine::Time::deltaTime();
  if (dueBits_.size() * 64 < entries_.size()) dueBits_.resize((entries_.size() + 63) / 64);
  size_t firstWord = dueBits_.size();
  size_t endWord = 0;
  size_t kept = 0;
  for (size_t i = 0; i < batches_.size(); ++i) {
    Batch& batch = batches_[i];
    // A batch started in this frame loses no time yet: one begun in frame 10 first pays a delta in
    // frame 11.
    if (batch.startFrame != frame) batch.remaining -= dt;
    if (batch.startFrame == frame || batch.remaining > 0.f) {
      batches_[kept++] = batch;
      continue;
    }
    for (uint64_t p = batch.first; p < batch.end; ++p) {
      const Member& m = MemberAt(p);
      // Batches of one frame interleave in the ring, so the span from first to end can hold
      // another batch's members.
      if (m.batch != batch.id || !Live(m)) continue;
      entries_[m.slot].due = true;
      const size_t word = m.slot / 64;
      dueBits_[word] |= uint64_t{1} << (m.slot % 64);
      firstWord = std::min(firstWord, word);
      endWord = std::max(endWord, word + 1);
    }
  }
  // Batches and ring are settled before any despawn, since a callback may start new countdowns and
  // append to both.
  batches_.resize(kept);
  // Kept batches stay oldest first, so the front one has the lowest position still needed.
  ringHead_ = batches_.empty() ? ringTail_ : batches_.front().first;
  // In the order of places. A despawn may run OnDisable on other effects, stopping their
  // countdowns: each is looked at again just before its own.
  for (size_t word = firstWord; word < endWord; ++word) {
    for (uint64_t bits = dueBits_[word]; bits != 0; bits &= bits - 1) {
      Entry& e = entries_[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
      if (!e.due) continue;
      e.due = false;
      if (!e.pending) continue;
      // Cleared before Despawn, so a countdown started during that call is not wiped afterwards.
      e.pending = false;
      engine::GameObject* go = e.owner->gameObject();
      if (e.pool->IsSpawned(go)) e.pool->Despawn(go);
    }
    dueBits_[word] = 0;
  }
}
