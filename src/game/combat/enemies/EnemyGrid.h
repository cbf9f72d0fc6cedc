#pragma once
// Where the enemies stand, for nearest-enemy questions: every enemy of one engine that has been
// enabled or named as a bounce candidate gets a small number, its slot, for as long as it
// exists; a uniform grid of ground cells lists the slots by where the enemies stand. The grid is
// made again on the first question after a listed enemy moved (its transform is watched), joined
// or was destroyed, so it never answers from stale places. Reads and posts nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}
class EnemyBase;

class EnemyGrid : public engine::EngineSystem {
 public:
  explicit EnemyGrid(engine::Engine&) {}
  // The grid of the current engine.
  static EnemyGrid& Current();

  static constexpr uint32_t kNoSlot = UINT32_MAX;
  // The enemy's slot, given on first ask and kept until the enemy is destroyed.
  uint32_t SlotOf(EnemyBase* enemy);
  // The slot the enemy was given, or kNoSlot; gives none.
  uint32_t SlotHeldBy(const EnemyBase* enemy) const;
  // The enemy in a slot; null once it is destroyed.
  EnemyBase* EnemyAt(uint32_t slot) const { return slot < enemies_.size() ? enemies_[slot].Get() : nullptr; }
  // How many slots there are (some may be free).
  uint32_t slotCount() const { return static_cast<uint32_t>(enemies_.size()); }
  // Changes whenever a slot of a destroyed enemy is given to another one: a set of slots made
  // before the change may name the wrong enemy and must be made again.
  uint64_t reuseCount() const { return reuseCount_; }

  // The cells around a ground point, nearest first, in runs of neighbouring cells of one row.
  // Each run comes with a lower bound of the distance from the point to anything listed in it;
  // the bounds never decrease, so a search can stop at the first run whose bound exceeds the
  // best distance found so far. The grid is brought up to date when the walk starts and must not
  // change while it runs.
  class Walk {
   public:
    Walk(EnemyGrid& grid, const engine::Vector3& from);
    // The next run of cells' slots and their bound; false when every cell has been visited.
    bool Next(std::span<const uint32_t>& slots, float& lowerBound);

   private:
    bool NextRun(int& z, int& fromX, int& toX);
    float RingBound(int ring) const;
    const EnemyGrid& grid_;
    int cx_ = 0, cz_ = 0;       // the cell of the point (after clamping it onto the grid)
    int ring_ = 0, index_ = 0;  // the run being visited: its ring around (cx_, cz_), its place on it
    float edge_ = 0.f;          // how far the point is from the nearest border of its own cell
    float outside_ = 0.f;       // how far the point lies outside the grid's rectangle
  };

 private:
  void Refresh();
  void Build();

  std::vector<engine::Ref<EnemyBase>> enemies_;  // by slot
  std::vector<bool> slotFree_;
  std::vector<uint32_t> freeSlots_;
  uint64_t reuseCount_ = 0;
  bool slotsChanged_ = true;
  uint64_t builtAtChanges_ = 0;

  // The grid: cells of cellSize_ from origin_ (x, z), width_ × depth_ of them; the slots of
  // cell i are cellSlots_[cellStart_[i] .. cellStart_[i + 1]).
  float originX_ = 0.f, originZ_ = 0.f, cellSize_ = 1.f, margin_ = 0.f;
  int width_ = 0, depth_ = 0;
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellSlots_;
  std::vector<uint32_t> cellOf_;  // by slot, during a build
};
