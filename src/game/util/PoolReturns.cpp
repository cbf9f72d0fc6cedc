#include "game/util/PoolReturns.h"

#include "engine/core/Engine.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "game/util/AutoDisableObject.h"

PoolReturns& PoolReturns::Current() { return engine::Engine::Current().System<PoolReturns>(); }

uint32_t PoolReturns::Acquire(AutoDisableObject* owner) {
  const uint32_t slot = engine::TakeSlot(entries_, freeSlots_);
  entries_[slot] = Entry{};
  entries_[slot].owner = owner;
  return slot;
}

void PoolReturns::Release(uint32_t slot) {
  entries_[slot] = Entry{};
  freeSlots_.push_back(slot);
}

void PoolReturns::Start(uint32_t slot, engine::SpawnPool* pool, float seconds, int64_t startFrame) {
  Entry& e = entries_[slot];
  e.remaining = seconds;
  e.pending = true;
  e.startFrame = startFrame;
  e.pool = pool;
}

void PoolReturns::PreUpdate() {
  const int64_t frame = engine::Time::frameCount();
  const float dt = engine::Time::deltaTime();
  // Indexed: a despawn may run OnDisable on other effects, which only clears their flags.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.pending || e.startFrame == frame) continue;
    e.remaining -= dt;
    if (e.remaining > 0.f) continue;
    e.pending = false;
    engine::GameObject* go = e.owner->gameObject();
    if (e.pool->IsSpawned(go)) e.pool->Despawn(go);
  }
}
