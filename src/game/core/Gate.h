#pragma once
// A stand-alone gate that opens while a collider of the "player" layer is inside its trigger and
// closes when it leaves. Drives its own animator; posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class Gate : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  bool IsPlayer(const engine::Collider* other) const;
};
