#pragma once
// Every enemy (bosses included) that is enabled in one engine, in the order the objects were
// created: the order a scene walk would find them in. Enemies add themselves when enabled and
// leave when disabled or destroyed, so bullets and aimers read the current set without walking
// the scene. The same set is kept as a shared snapshot that every bullet enabled while the set
// stays the same reads instead of a copy of its own. Reads and posts nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}
class EnemyBase;

class ActiveEnemies : public engine::EngineSystem {
 public:
  explicit ActiveEnemies(engine::Engine& engine) : engine_(engine) {}
  // The list of the current engine.
  static ActiveEnemies& Current();

  // Adding twice or removing what is absent changes nothing.
  void Add(EnemyBase* enemy);
  void Remove(EnemyBase* enemy);

  // Do not hold these across calls that can enable or disable an enemy.
  const std::vector<EnemyBase*>& enemies() const { return enemies_; }
  // The same enemies as handles, for copies that outlive the call.
  const std::vector<engine::Ref<EnemyBase>>& handles() const { return handles_; }
  // The list as it stands, frozen: it never changes once made, and holders keep it as long as
  // they like. While the list stays the same every call shares one; a snapshot nobody holds any
  // more is reused for a later one, so making them settles to no allocation.
  struct Snapshot {
    static constexpr uint32_t kNowhere = UINT32_MAX;
    std::vector<engine::Ref<EnemyBase>> handles;
    std::vector<uint64_t> slotBits;
    std::vector<uint32_t> placeBySlot;  // index in handles of the enemy in each EnemyGrid slot
    uint64_t reuseCount = 0;            // the grid's, when it was made
  };
  std::shared_ptr<const Snapshot> Shared();

 private:
  void SetSlotBit(EnemyBase* enemy, bool set);

  engine::Engine& engine_;
  std::vector<EnemyBase*> enemies_;
  std::vector<engine::Ref<EnemyBase>> handles_;
  std::vector<uint64_t> slotBits_;  // bit s: the enemy in EnemyGrid slot s is in the list
  std::vector<std::shared_ptr<Snapshot>> snapshots_;  // every one made; the current one last
  bool changed_ = true;                               // since the current snapshot was made
};
