/*
 * Forwards casts and gravity to the physics world of whichever engine is current at the call, so
 * no world is held here. The layer switches go to the process-wide LayerMask table instead and
 * need no engine.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  float length = glm::length(d);
  // Ends that coincide give no direction to cast along. Otherwise, from z = 0 to z = 8, the ray
  // runs along (0, 0, 1) for at most 8 units.
  if (!(length > 1e-6f)) return false;
  return World().Raycast(start, d / length, length, hit, layerMask, triggers);
}

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { LayerMask::SetLayersCollide(a, b, !ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayerMask::LayersCollide(a, b); }

}  // namespace engine
