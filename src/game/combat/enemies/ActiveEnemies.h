#pragma once
// Every enemy (bosses included) that is enabled in one engine, in the order the objects were
// created: the order a scene walk would find them in. Enemies add themselves when enabled and
// leave when disabled or destroyed, so bullets and aimers read the current set without walking
// the scene. The same set is kept as bits by EnemyGrid slot, for copies in one go. Reads and
// posts nothing.

#include <cstdint>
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
  // Bit s of word s / 64 is set when the enemy in EnemyGrid slot s is in the list.
  const std::vector<uint64_t>& slotBits() const { return slotBits_; }

 private:
  void SetSlotBit(EnemyBase* enemy, bool set);

  engine::Engine& engine_;
  std::vector<EnemyBase*> enemies_;
  std::vector<engine::Ref<EnemyBase>> handles_;
  std::vector<uint64_t> slotBits_;
};
