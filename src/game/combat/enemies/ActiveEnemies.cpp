#include "game/combat/enemies/ActiveEnemies.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/enemies/EnemyBase.h"

namespace {

// Objects are numbered as they are made and the engine keeps them in that order; within one
// object, components are too.
bool CreatedBefore(const EnemyBase* a, const EnemyBase* b) {
  const int64_t objectA = a->gameObject()->GetInstanceID();
  const int64_t objectB = b->gameObject()->GetInstanceID();
  return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

ActiveEnemies& ActiveEnemies::Current() { return engine::Engine::Current().System<ActiveEnemies>(); }

void ActiveEnemies::Add(EnemyBase* enemy) {
  const auto at = std::lower_bound(enemies_.begin(), enemies_.end(), enemy, CreatedBefore);
  if (at != enemies_.end() && *at == enemy) return;
  handles_.insert(handles_.begin() + (at - enemies_.begin()), engine::Ref<EnemyBase>(enemy));
  enemies_.insert(at, enemy);
}

void ActiveEnemies::Remove(EnemyBase* enemy) {
  const auto at = std::find(enemies_.begin(), enemies_.end(), enemy);
  if (at == enemies_.end()) return;
  handles_.erase(handles_.begin() + (at - enemies_.begin()));
  enemies_.erase(at);
}
