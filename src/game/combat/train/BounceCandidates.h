#pragma once
// The enemies a bouncing bullet may still hop to (BulletBase::listEnemy), in their order, and the
// same set as bits by EnemyGrid slot, so the nearest one is found in the grid instead of by
// measuring them all. Every change goes through here, which keeps the two in step. Reads and
// posts nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class ActiveEnemies;
class EnemyBase;
class EnemyGrid;

class BounceCandidates {
 public:
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const engine::Ref<EnemyBase>& operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void clear();
  void emplace_back(EnemyBase* enemy);
  // Every enemy active now, in their order.
  void Assign(const ActiveEnemies& active, const EnemyGrid& grid);
  // Takes out the first entry of `enemy`, if there is one.
  void Remove(const EnemyBase* enemy, const EnemyGrid& grid);

  // Brings the bits in line with the grid's numbering; before HasSlot.
  void Prepare(EnemyGrid& grid);
  bool HasSlot(uint32_t slot) const {
    const size_t word = slot / 64;
    return word < bits_.size() && (bits_[word] >> (slot % 64) & 1u);
  }
  // Whether `a` comes before `b` in the list (an enemy not in it comes after every one that is).
  bool Before(const EnemyBase* a, const EnemyBase* b) const;

 private:
  void SetBit(uint32_t slot, bool set);

  std::vector<engine::Ref<EnemyBase>> items_;
  std::vector<uint64_t> bits_;
  uint64_t reuseCount_ = 0;  // the grid's, when the bits were made
  bool bitsStale_ = false;   // entries were added one by one, without their slots
  bool mayRepeat_ = false;   // entries added one by one may name an enemy twice
};
