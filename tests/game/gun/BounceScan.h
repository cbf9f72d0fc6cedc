#pragma once
// The rule a bounce picks its target by, written as the plain scan: every candidate of the bullet
// measured in list order, the first of equal distances kept. The game finds the same one through
// a grid; tests hold the two to each other.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/BulletBase.h"

namespace gun_test {

inline EnemyBase* PickByScan(BulletBase* shot) {
  EnemyBase* best = nullptr;
  float bestDistance = BulletBase::kBounceSearchRadius;
  const engine::Vector3 here = shot->transform()->position();
  for (const engine::Ref<EnemyBase>& candidate : shot->listEnemy) {
    EnemyBase* e = candidate.Get();
    if (!e || !e->gameObject()->activeInHierarchy() || !e->IsAlive() || e->type == EnemyType::b5) continue;
    const float distance = engine::Vectors::Distance(here, e->transform()->position());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = e;
    }
  }
  return best;
}

}  // namespace gun_test
