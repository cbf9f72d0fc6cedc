#include "game/util/AutoDisableObject.h"

#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "game/util/PoolReturns.h"

// The return is counted by PoolReturns rather than through a named delayed call, so the many
// effects of a fight cost no allocation per spawn. Counting starts after the frame of the spawn,
// as a delayed call's would.
void AutoDisableObject::OnEnable() {
  PoolReturns& returns = PoolReturns::Current();
  if (slot_ == kNoSlot) slot_ = returns.Acquire(this);
  if (!pool_ || pool_->name() != pool_name) pool_ = &engine::Pools::Get(pool_name);
  returns.Start(slot_, pool_, lifeTime, engine::Time::frameCount());
}

void AutoDisableObject::OnDisable() {
  if (slot_ != kNoSlot) PoolReturns::Current().Stop(slot_);
}

void AutoDisableObject::OnDestroy() {
  if (slot_ == kNoSlot) return;
  PoolReturns::Current().Release(slot_);
  slot_ = kNoSlot;
}
