#pragma once
// The third support's flame: while it is on, deals `damage` to one living enemy per `hitCoolDown`
// through its own trigger volume, and burns gold-mode collectibles on every contact step. Reads
// no content; posts no events.

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

class FlameThrower : public engine::Behaviour {
 public:
  int damage = 10;
  float hitCoolDown = 0.1f;
  bool canAttack = false;

  // Gold-mode collectibles plug in here: return true when `other` is one and was burnt.
  using BurnHook = bool (*)(engine::Collider* other, int damage);
  static inline BurnHook burnCollectible = nullptr;

  void OnDisable() override;
  // Counts the cooldown down (a field, so a burning flame allocates nothing).
  void Update() override;
  // Enter is the first step of a contact, Stay the later ones: the flame burns on every step.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnContact(engine::Collider* other);

 private:
  void StartCoolDown();
  bool isHitEnemy = false;
  float coolDownLeft_ = 0.f;
};
