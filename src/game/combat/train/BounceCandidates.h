#pragma once
// The enemies a bouncing bullet may still hop to (BulletBase::listEnemy), in their order, and the
// same set as bits by EnemyGrid slot, so the nearest one is found in the grid instead of by
// measuring them all. Every change goes through here, which keeps the two in step. Reads and
// posts nothing.
//
// A list taken whole from the active enemies reads their shared snapshot and only notes which
// entries it has taken out, so a bullet's enabling and each hop's removal cost a few words
// instead of a copy and a search of the whole list. A list built entry by entry owns its entries.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WordBits.h"
#include "game/combat/enemies/ActiveEnemies.h"

class EnemyBase;
class EnemyGrid;

class BounceCandidates {
 public:
  // Walks the entries still listed, in their order.
  class Iterator {
   public:
    Iterator(const BounceCandidates& list, size_t place) : list_(&list), place_(list.NextListed(place)) {}
    const engine::Ref<EnemyBase>& operator*() const { return list_->entries()[place_]; }
    Iterator& operator++() {
      place_ = list_->NextListed(place_ + 1);
      return *this;
    }
    bool operator==(const Iterator& o) const { return place_ == o.place_; }

   private:
    const BounceCandidates* list_;
    size_t place_;
  };

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The i-th entry still listed (a walk: for tests and tools).
  const engine::Ref<EnemyBase>& operator[](size_t i) const;
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, entries().size()); }

  void clear();
  void emplace_back(EnemyBase* enemy);
  // Every enemy active now, in their order.
  void Assign(ActiveEnemies& active);
  // Takes out the first entry of `enemy`, if there is one.
  void Remove(const EnemyBase* enemy, const EnemyGrid& grid);

  // Brings the bits in line with the grid's numbering; before HasSlot.
  void Prepare(EnemyGrid& grid);
  bool HasSlot(uint32_t slot) const { return engine::TestWordBit(bits_, slot); }
  // Whether `a` comes before `b` in the list (an enemy not in it comes after every one that is).
  bool Before(const EnemyBase* a, const EnemyBase* b, const EnemyGrid& grid) const;

 private:
  static constexpr size_t kNotListed = SIZE_MAX;
  const std::vector<engine::Ref<EnemyBase>>& entries() const { return shared_ ? shared_->handles : own_; }
  bool Taken(size_t place) const { return engine::TestWordBit(taken_, place); }
  size_t NextListed(size_t place) const;
  // Where the first entry of `enemy` still listed is, or kNotListed.
  size_t PlaceOf(const EnemyBase* enemy, const EnemyGrid& grid) const;

  std::shared_ptr<const ActiveEnemies::Snapshot> shared_;
  std::vector<engine::Ref<EnemyBase>> own_;  // when not shared
  std::vector<uint64_t> taken_;              // bit p: the entry at place p was taken out
  size_t count_ = 0;                         // entries still listed
  std::vector<uint64_t> bits_;
  uint64_t reuseCount_ = 0;  // the grid's, when the bits were made
  bool bitsStale_ = false;   // entries were added one by one, without their slots
  bool mayRepeat_ = false;   // entries added one by one may name an enemy twice
};
