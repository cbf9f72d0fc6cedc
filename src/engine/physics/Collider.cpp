/*
 * Ties a shape to the physics world through its component callbacks and answers shape queries from
 * the current transform, with no cached pose. Attaching must come first, since it sets the world
 * pointer that enabling, disabling and detaching test before use.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

int Collider::layer() const { return gameObject()->layer(); }

WorldShape Collider::ComputeWorldShape() const { return ShapeAt(ContactGeometry::PoseOf(*transform())); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

Aabb Collider::bounds() const { return ContactGeometry::BoundsOf(ComputeWorldShape()); }

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const {
  float length = glm::length(direction);
  // The negated comparisons also turn away NaN. A direction too short to normalise, or a range
  // that is not positive, is a miss that leaves hit untouched.
  if (!(length > 1e-6f) || !(maxDistance > 0.f)) return false;
  Vector3 unit = direction / length;
  float distance;
  Vector3 normal;
  if (!ContactGeometry::RayEnter(ComputeWorldShape(), origin, unit, maxDistance, distance, normal)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = distance;
  hit.point = origin + unit * distance;
  hit.normal = normal;
  return true;
}

void Collider::OnAttached() {
  world_ = &Engine::Current().System<PhysicsWorld>();
  world_->Register(this);
}

void Collider::OnDetached() {
  // The world's destructor nulls this pointer on colliders it still holds, so there may be no
  // world left to leave.
  if (world_) world_->Unregister(this);
  world_ = nullptr;
}

void Collider::OnEnable() {
  if (world_) world_->Activate(this);
}

void Collider::OnDisable() {
  if (world_) world_->Deactivate(this);
}

}  // namespace engine
