/*
 * Death stops the repeating sounds first, then runs the inherited death and hides the bar.
 */
#include "game/combat/enemies/BossFinal.h"

#include "engine/core/Random.h"

void BossFinal::Die() {
  CancelSounds();
  EnemyMele::Die();
  HideBar();
}

const char* BossFinal::CriticalTrigger() { return engine::Random::Range(0, 2) == 0 ? "Skill" : "Attack2"; }
