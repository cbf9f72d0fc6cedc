#include "game/combat/train/BounceCandidates.h"

#include <algorithm>
#include <bit>

#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyGrid.h"

const engine::Ref<EnemyBase>& BounceCandidates::operator[](size_t i) const {
  auto it = begin();
  while (i-- > 0) ++it;
  return *it;
}

void BounceCandidates::clear() {
  shared_.reset();
  own_.clear();
  taken_.clear();
  count_ = 0;
  std::fill(bits_.begin(), bits_.end(), 0);
  bitsStale_ = false;
  mayRepeat_ = false;
}

void BounceCandidates::emplace_back(EnemyBase* enemy) {
  if (shared_ || count_ != own_.size()) {
    // Owning from here on: keep what is still listed, in order.
    std::vector<engine::Ref<EnemyBase>> listed;
    for (const engine::Ref<EnemyBase>& entry : *this) listed.push_back(entry);
    own_ = std::move(listed);
    shared_.reset();
    taken_.clear();
  }
  own_.emplace_back(enemy);
  count_ = own_.size();
  bitsStale_ = true;
  mayRepeat_ = true;
}

void BounceCandidates::Assign(ActiveEnemies& active) {
  shared_ = active.Shared();
  own_.clear();
  taken_.assign((shared_->handles.size() + 63) / 64, 0);
  count_ = shared_->handles.size();
  bits_.assign(shared_->slotBits.begin(), shared_->slotBits.end());
  // The bits stand for the grid as the snapshot saw it; Prepare redoes them if a slot was given
  // again since.
  reuseCount_ = shared_->reuseCount;
  bitsStale_ = false;
  mayRepeat_ = false;  // the active enemies are listed once each
}

size_t BounceCandidates::NextListed(size_t place) const {
  const size_t n = entries().size();
  while (place < n) {
    const size_t word = place / 64;
    if (word >= taken_.size()) return place;
    // Skip taken entries a word at a time.
    const uint64_t listed = ~taken_[word] >> (place % 64);
    if (listed) return std::min(n, place + static_cast<size_t>(std::countr_zero(listed)));
    place = (word + 1) * 64;
  }
  return n;
}

size_t BounceCandidates::PlaceOf(const EnemyBase* enemy, const EnemyGrid& grid) const {
  const engine::Ref<EnemyBase> wanted(const_cast<EnemyBase*>(enemy));
  if (shared_) {
    // A snapshot names each enemy once, at the place its slot says (a slot given again since
    // names another enemy, which the handle tells apart).
    const uint32_t slot = grid.SlotHeldBy(enemy);
    const auto& places = shared_->placeBySlot;
    if (slot >= places.size() || places[slot] == ActiveEnemies::Snapshot::kNowhere) return kNotListed;
    const size_t place = places[slot];
    return shared_->handles[place] == wanted && !Taken(place) ? place : kNotListed;
  }
  for (size_t place = NextListed(0); place < own_.size(); place = NextListed(place + 1))
    if (own_[place] == wanted) return place;
  return kNotListed;
}

void BounceCandidates::Remove(const EnemyBase* enemy, const EnemyGrid& grid) {
  const size_t place = PlaceOf(enemy, grid);
  if (place == kNotListed) return;
  engine::SetWordBit(taken_, place, true);
  --count_;
  // The same enemy may have been listed twice (lists built by hand): its bit stays for the other.
  if (bitsStale_ || (mayRepeat_ && PlaceOf(enemy, grid) != kNotListed)) return;
  const uint32_t slot = grid.SlotHeldBy(enemy);
  if (slot != EnemyGrid::kNoSlot) engine::SetWordBit(bits_, slot, false);
}

void BounceCandidates::Prepare(EnemyGrid& grid) {
  if (!bitsStale_ && reuseCount_ == grid.reuseCount()) return;
  std::fill(bits_.begin(), bits_.end(), 0);
  for (const engine::Ref<EnemyBase>& entry : *this)
    if (EnemyBase* enemy = entry.Get()) engine::SetWordBit(bits_, grid.SlotOf(enemy), true);
  reuseCount_ = grid.reuseCount();
  bitsStale_ = false;
}

bool BounceCandidates::Before(const EnemyBase* a, const EnemyBase* b, const EnemyGrid& grid) const {
  const size_t placeA = PlaceOf(a, grid);
  return placeA != kNotListed && placeA < PlaceOf(b, grid);
}
