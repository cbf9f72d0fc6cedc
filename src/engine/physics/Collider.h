#pragma once
// Base of the shapes that take part in trigger contacts and casts. Owns its trigger flag; its
// layer is its game object's layer. It joins the physics world when attached, takes part while
// it is enabled on an active object, and leaves at destruction. While a contact lasts, the
// world sends OnTriggerEnter/Stay/Exit to the behaviours of its object (see PhysicsWorld.h).

#include "engine/core/Behaviour.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  int layer() const;

  // The body this collider moves with: one on its own object or the nearest on a parent.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, from the transform as it is now. (The renderers' Bounds
  // lives in the render module, which physics does not depend on.)
  Aabb bounds() const;
  // Casts against this collider alone; `direction` need not be unit length.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const;

  // The shape placed by the transform (position, rotation, lossy scale) as it is now.
  WorldShape ComputeWorldShape() const;
  // The shape placed by a given world pose of its transform.
  virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;

 protected:
  Collider() = default;

  void OnAttached() override;
  void OnDetached() override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  uint32_t slot_ = 0;
  bool isTrigger_ = false;
};

}  // namespace engine
