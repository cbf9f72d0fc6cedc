/*
 * Maps four clip event names to their handlers by exact match; any other name is ignored.
 */
#include "game/combat/enemies/AnimationEvent.h"

void AnimationEvent::OnAnimationEvent(std::string_view eventName) {
  if (eventName == "OnDamaging") {
    OnDamaging();
  } else if (eventName == "OnDamagingCritical") {
    OnDamagingCritical();
  } else if (eventName == "EndAnim") {
    EndAnim();
  } else if (eventName == "Shaking") {
    Shaking();
  }
}
