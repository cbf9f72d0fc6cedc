#include "game/util/AutoDisableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"

// The return is counted here rather than through a named delayed call, so the many effects of a
// fight cost no allocation per spawn.
void AutoDisableObject::OnEnable() {
  remainingSeconds_ = lifeTime;
  pending_ = true;
  enabledFrame_ = engine::Time::frameCount();
}

void AutoDisableObject::OnDisable() { pending_ = false; }

void AutoDisableObject::Update() {
  // Counting starts after the frame of the spawn, as a delayed call's would.
  if (!pending_ || engine::Time::frameCount() == enabledFrame_) return;
  remainingSeconds_ -= engine::Time::deltaTime();
  if (remainingSeconds_ > 0.f) return;
  pending_ = false;
  engine::SpawnPool& pool = engine::Pools::Get(pool_name);
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}
