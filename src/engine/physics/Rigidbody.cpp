#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnAttached() {
  world_ = &Engine::Current().System<PhysicsWorld>();
  world_->Register(this);
}

void Rigidbody::OnDetached() {
  if (world_) world_->Unregister(this);
  world_ = nullptr;
}

}  // namespace engine
