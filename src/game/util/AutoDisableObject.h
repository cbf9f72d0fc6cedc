#pragma once
// Returns a pooled effect to its pool a fixed time after each spawn, unless it went back early.
// The countdown itself lives in PoolReturns, so a live effect costs no tick of its own.
// Reads its pool name and life time; posts and hears no events.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class SpawnPool;
}  // namespace engine

class AutoDisableObject : public engine::Behaviour {
 public:
  std::string pool_name = "Effects";
  float lifeTime = 1.f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  uint32_t slot_ = kNoSlot;
  // The pool named `pool_name`, looked up again only when the name changes: an engine's pools
  // live as long as it does.
  engine::SpawnPool* pool_ = nullptr;
};
