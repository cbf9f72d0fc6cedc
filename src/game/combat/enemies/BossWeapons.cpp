#include "game/combat/enemies/BossWeapons.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/enemies/GunBSBase.h"

namespace {

// Objects are numbered as they are made and the engine keeps them in that order; within one
// object, components are too.
bool CreatedBefore(const GunBSBase* a, const GunBSBase* b) {
  const int64_t objectA = a->gameObject()->GetInstanceID();
  const int64_t objectB = b->gameObject()->GetInstanceID();
  return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

BossWeapons& BossWeapons::Current() { return engine::Engine::Current().System<BossWeapons>(); }

void BossWeapons::Add(GunBSBase* weapon) {
  const auto at = std::lower_bound(weapons_.begin(), weapons_.end(), weapon, CreatedBefore);
  if (at != weapons_.end() && *at == weapon) return;
  weapons_.insert(at, weapon);
}

void BossWeapons::Remove(GunBSBase* weapon) { std::erase(weapons_, weapon); }
