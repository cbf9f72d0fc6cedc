/*
 * Turns trigger enter and leave callbacks into the animator's open and close triggers, filtered by
 * the collider's layer.
 */
#include "game/core/Gate.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace {
const engine::NamedLayer kPlayerLayer("player");
}  // namespace

void Gate::Awake() {
  // An animator already assigned is kept; the lookup fills only an empty reference.
  if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

bool Gate::IsPlayer(const engine::Collider* other) const {
  return other && other->layer() == kPlayerLayer.index();
}

void Gate::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && animator) animator->SetTrigger("open");
}

void Gate::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other) && animator) animator->SetTrigger("close");
}
