#pragma once
// Static face of the current engine's physics world, as game code calls it: casts with layer
// masks, gravity and the layer collision switches.
//
// Casts meet trigger colliders unless asked not to (QueryTriggerInteraction::Ignore), which is
// the original engine's default project setting; the default mask skips "Ignore Raycast".

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct Physics {
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << 2);

  // Nearest collider on the masked layers that the ray enters within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Nearest collider on the masked layers between start and end.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
