/*
 * Keeps the weapons free of duplicates and sorted by creation, finding each place by binary
 * search.
 */
#include "game/combat/enemies/BossWeapons.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/enemies/GunBSBase.h"

BossWeapons& BossWeapons::Current() { return engine::Engine::Current().System<BossWeapons>(); }

void BossWeapons::Add(GunBSBase* weapon) {
  // Yields the weapon's own entry if it is listed, otherwise the place where it belongs.
  const auto at = std::lower_bound(weapons_.begin(), weapons_.end(), weapon, engine::CreatedBefore);
  if (at != weapons_.end() && *at == weapon) return;
  weapons_.insert(at, weapon);
}

void BossWeapons::Remove(GunBSBase* weapon) { std::erase(weapons_, weapon); }
