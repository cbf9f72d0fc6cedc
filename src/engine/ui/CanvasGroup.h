#pragma once
// Transparency and interaction switches for a whole UI subtree. Alpha multiplies down the
// tree (a group that ignores parent groups starts afresh); a group that is not interactable
// makes every widget below it inert, one that does not block raycasts lets the pointer pass
// through everything below it. A disabled group has no effect.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on `object` and above it.
  static float EffectiveAlpha(const GameObject* object);
  // No enabled group on `object` or above it forbids interaction.
  static bool AllowsInteraction(const GameObject* object);
  // No enabled group on `object` or above it lets raycasts through.
  static bool AllowsRaycasts(const GameObject* object);

 protected:
  void OnAttached() override;
};

}  // namespace engine
