#pragma once
// The countdowns of every AutoDisableObject in one engine, kept in one dense list and counted down
// in one pass before the behaviours' Update: a fight holds tens of thousands of pooled effects,
// and ticking each as a behaviour of its own costs a fetch of each from memory. Entries keep
// their place while their effect lives, so expiries in one frame go back in the order the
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
    float remaining = 0.f;
    bool pending = false;
    int64_t startFrame = -1;
    engine::SpawnPool* pool = nullptr;
    AutoDisableObject* owner = nullptr;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
};
