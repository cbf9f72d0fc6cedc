#pragma once
// A body that moves its object by its velocity each physics step (and falls under the world's
// gravity when useGravity is set); a kinematic body is left where game code puts it. There is
// no collision response: the game meets things only through triggers, so bodies never push
// each other. Colliders on this object and its children move with it and report their contacts
// to this object's behaviours as well as their own. Like the original's bodies it belongs to its
// colliders whether enabled or not; disabling it only stops it moving.

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Behaviour {
 public:
  const Vector3& velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { useGravity_ = value; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value) { isKinematic_ = value; }

 private:
  friend class PhysicsWorld;
  void OnAttached() override;
  void OnDetached() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr size_t kNotMoving = static_cast<size_t>(-1);

  PhysicsWorld* world_ = nullptr;
  size_t index_ = 0;               // place in the world's body list
  size_t movingAt_ = kNotMoving;   // place in the world's list of bodies it moves
  Vector3 velocity_{0.f};
  bool useGravity_ = true;
  bool isKinematic_ = false;
};

}  // namespace engine
