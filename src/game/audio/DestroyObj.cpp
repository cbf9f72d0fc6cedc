/*
 * Schedules the removal of the whole object, not just this component, from Start.
 */
#include "game/audio/DestroyObj.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scheduler/DelayedActions.h"

void DestroyObj::Start() {
  engine::StartDelayActionRealTime(this, lifeTime, [this] { engine::Destroy(gameObject()); });
}
