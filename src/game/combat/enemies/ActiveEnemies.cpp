/*
 * Keeps the enabled enemies in two parallel vectors, raw pointers and handles, plus one bit per
 * grid slot. Add and Remove change all three together and mark the list changed; Shared then
 * copies them into a snapshot on the next request and hands out that same snapshot until another
 * change.
 */
#include "game/combat/enemies/ActiveEnemies.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WordBits.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyGrid.h"

ActiveEnemies& ActiveEnemies::Current() { return engine::Engine::Current().System<ActiveEnemies>(); }

void ActiveEnemies::Add(EnemyBase* enemy) {
  const auto at = std::lower_bound(enemies_.begin(), enemies_.end(), enemy, engine::CreatedBefore);
  if (at != enemies_.end() && *at == enemy) return;
  // The offset is taken from enemies_ and used on handles_, so both stay index for index alike.
  // This comes before the insert into enemies_, which invalidates the iterator.
  handles_.insert(handles_.begin() + (at - enemies_.begin()), engine::Ref<EnemyBase>(enemy));
  enemies_.insert(at, enemy);
  SetSlotBit(enemy, true);
  changed_ = true;
}

void ActiveEnemies::Remove(EnemyBase* enemy) {
  const auto at = std::find(enemies_.begin(), enemies_.end(), enemy);
  if (at == enemies_.end()) return;
  handles_.erase(handles_.begin() + (at - enemies_.begin()));
  enemies_.erase(at);
  SetSlotBit(enemy, false);
  changed_ = true;
}

std::shared_ptr<const ActiveEnemies::Snapshot> ActiveEnemies::Shared() {
  if (!changed_ && !snapshots_.empty()) return snapshots_.back();
  // One that only this list still holds is free to be written again.
  auto spare = std::find_if(snapshots_.begin(), snapshots_.end(),
                            [](const std::shared_ptr<Snapshot>& made) { return made.use_count() == 1; });
  if (spare == snapshots_.end()) {
    snapshots_.push_back(std::make_shared<Snapshot>());
  } else {
    // Moves the spare one to the back, where the current snapshot must be: A, B, C with B spare
    // becomes A, C, B.
    std::rotate(spare, spare + 1, snapshots_.end());
  }
  Snapshot& now = *snapshots_.back();
  const EnemyGrid& grid = engine_.System<EnemyGrid>();
  now.handles.assign(handles_.begin(), handles_.end());
  now.slotBits.assign(slotBits_.begin(), slotBits_.end());
  now.placeBySlot.assign(grid.slotCount(), Snapshot::kNowhere);
  for (size_t place = 0; place < enemies_.size(); ++place) {
    const uint32_t slot = grid.SlotHeldBy(enemies_[place]);
    // The place is an index into handles as well; a slot number beyond the table is skipped.
    if (slot < now.placeBySlot.size()) now.placeBySlot[slot] = static_cast<uint32_t>(place);
  }
  now.reuseCount = grid.reuseCount();
  changed_ = false;
  return snapshots_.back();
}

void ActiveEnemies::SetSlotBit(EnemyBase* enemy, bool set) {
  // Leaving uses the slot it joined with, even from an enemy already on its way out.
  EnemyGrid& grid = engine_.System<EnemyGrid>();
  const uint32_t slot = set ? grid.SlotOf(enemy) : grid.SlotHeldBy(enemy);
  if (slot != EnemyGrid::kNoSlot) engine::SetWordBit(slotBits_, slot, set);
}
