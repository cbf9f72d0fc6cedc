#include "game/combat/train/BounceCandidates.h"

#include <algorithm>

#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyGrid.h"

void BounceCandidates::clear() {
  items_.clear();
  std::fill(bits_.begin(), bits_.end(), 0);
  bitsStale_ = false;
  mayRepeat_ = false;
}

void BounceCandidates::emplace_back(EnemyBase* enemy) {
  items_.emplace_back(enemy);
  bitsStale_ = true;
  mayRepeat_ = true;
}

void BounceCandidates::Assign(const ActiveEnemies& active, const EnemyGrid& grid) {
  items_.assign(active.handles().begin(), active.handles().end());
  bits_.assign(active.slotBits().begin(), active.slotBits().end());
  reuseCount_ = grid.reuseCount();
  bitsStale_ = false;
  mayRepeat_ = false;  // the active enemies are listed once each
}

void BounceCandidates::Remove(const EnemyBase* enemy, const EnemyGrid& grid) {
  // Handles of the same live enemy are equal, so nothing needs resolving.
  const engine::Ref<EnemyBase> removed(const_cast<EnemyBase*>(enemy));
  const auto at = std::find(items_.begin(), items_.end(), removed);
  if (at == items_.end()) return;
  items_.erase(at);
  // The same enemy may have been listed twice (lists built by hand): its bit stays for the other.
  if (bitsStale_ || (mayRepeat_ && std::find(items_.begin(), items_.end(), removed) != items_.end())) return;
  const uint32_t slot = grid.SlotHeldBy(enemy);
  if (slot != EnemyGrid::kNoSlot) SetBit(slot, false);
}

void BounceCandidates::Prepare(EnemyGrid& grid) {
  if (!bitsStale_ && reuseCount_ == grid.reuseCount()) return;
  std::fill(bits_.begin(), bits_.end(), 0);
  for (const engine::Ref<EnemyBase>& entry : items_)
    if (EnemyBase* enemy = entry.Get()) SetBit(grid.SlotOf(enemy), true);
  reuseCount_ = grid.reuseCount();
  bitsStale_ = false;
}

bool BounceCandidates::Before(const EnemyBase* a, const EnemyBase* b) const {
  for (const engine::Ref<EnemyBase>& entry : items_) {
    const EnemyBase* e = entry.Get();
    if (e == a) return true;
    if (e == b) return false;
  }
  return false;
}

void BounceCandidates::SetBit(uint32_t slot, bool set) {
  const size_t word = slot / 64;
  if (word >= bits_.size()) {
    if (!set) return;
    bits_.resize(word + 1, 0);
  }
  const uint64_t bit = uint64_t{1} << (slot % 64);
  bits_[word] = set ? bits_[word] | bit : bits_[word] & ~bit;
}
