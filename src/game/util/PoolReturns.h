#pragma once
// The countdowns of every AutoDisableObject in one engine, counted down in one pass before the
// behaviours' Update: a fight holds tens of thousands of pooled effects, and ticking each as a
// behaviour of its own costs a fetch of each from memory. Countdowns started in the same frame
// for the same time run out together, so each such batch keeps one count for all its effects:
// a frame costs a step per batch, and a look at an effect only when its batch runs out.
// Effects keep their place while they live, so expiries in one frame go back in the order the
// effects first asked for a place. Posts and hears no events.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
class SpawnPool;
}  // namespace engine
class AutoDisableObject;

class PoolReturns : public engine::EngineSystem {
 public:
  explicit PoolReturns(engine::Engine&) {}
  static PoolReturns& Current();

  int Order() const override { return Place(engine::PreUpdateOrder::TimedReturns); }
  void PreUpdate() override;

  // A place for one effect's countdown, held until Release.
  uint32_t Acquire(AutoDisableObject* owner);
  void Release(uint32_t slot);
  // Starts the countdown; counting begins after the frame `startFrame`.
  void Start(uint32_t slot, engine::SpawnPool* pool, float seconds, int64_t startFrame);
  void Stop(uint32_t slot) { entries_[slot].pending = false; }

 private:
  struct Entry {
    engine::SpawnPool* pool = nullptr;
    AutoDisableObject* owner = nullptr;
    uint32_t starts = 0;  // tells this countdown from the place's earlier ones
    bool pending = false;
    bool due = false;  // its batch ran out this frame: back to the pool unless stopped or restarted
  };
  // One countdown of one place, as its batch remembers it.
  struct Member {
    uint32_t slot;
    uint32_t start;
    uint32_t batch;
  };
  // Countdowns started in one frame for one time. Its members lie between `first` and `end` of
  // the member ring, among those of the frame's other batches.
  struct Batch {
    float remaining = 0.f;
    float seconds = 0.f;
    int64_t startFrame = -1;
    uint32_t id = 0;
    uint64_t first = 0;
    uint64_t end = 0;
  };

  bool Live(const Member& m) const { return entries_[m.slot].pending && entries_[m.slot].starts == m.start; }
  Batch& BatchFor(float seconds, int64_t startFrame);
  void PushMember(const Member& m);
  const Member& MemberAt(uint64_t position) const { return ring_[position & (ring_.size() - 1)]; }

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Batch> batches_;  // oldest first
  uint32_t nextBatchId_ = 0;
  // Every batch's members in the order they started, from `ringHead_` (the oldest live batch's
  // first) to `ringTail_`; positions only grow, the ring's size is a power of two.
  std::vector<Member> ring_;
  uint64_t ringHead_ = 0;
  uint64_t ringTail_ = 0;
  // This frame's due places, one bit each: walking the set bits goes in the order of places.
  std::vector<uint64_t> dueBits_;
};
