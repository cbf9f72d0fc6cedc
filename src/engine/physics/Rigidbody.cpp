/*
 * Ties a body's life to the physics world: attaching registers it, enabling and disabling only
 * start and stop its motion.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnAttached() {
  world_ = &Engine::Current().System<PhysicsWorld>();
  world_->Register(this);
}

void Rigidbody::OnDetached() {
  if (world_) {
    // The world keeps raw pointers, so both lists must drop this one.
    world_->StopMoving(this);
    world_->Unregister(this);
  }
  world_ = nullptr;
}

void Rigidbody::OnEnable() {
  if (world_) world_->StartMoving(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->StopMoving(this);
}

}  // namespace engine
