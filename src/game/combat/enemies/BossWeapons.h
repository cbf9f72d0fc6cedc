#pragma once
// Every boss weapon of one engine from its Awake to its OnDestroy, in the order the objects were
// created (the order a scene walk meets them in), enabled or not, active or not: what a walk of
// the scene for them would find once the inactive and the dying are left out. The bot's aimer
// reads it instead of walking a scene full of pooled objects. Reads and posts nothing.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}
class GunBSBase;

class BossWeapons : public engine::EngineSystem {
 public:
  explicit BossWeapons(engine::Engine&) {}
  static BossWeapons& Current();

  // Adding twice or removing what is absent changes nothing.
  void Add(GunBSBase* weapon);
  void Remove(GunBSBase* weapon);
  // Do not hold across calls that can make or destroy a weapon.
  const std::vector<GunBSBase*>& all() const { return weapons_; }

 private:
  std::vector<GunBSBase*> weapons_;
};
