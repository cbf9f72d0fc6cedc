/*
 * Moves a scenery piece left each frame and ends its trip at the limit that GoIn or GoOut
 * selected.
 */
#include "game/core/BackGroundStation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BackGroundStation::OnEnable() { run = false; }

void BackGroundStation::GoIn() {
  run = true;
  goIn_ = true;
  goOut_ = false;
}

void BackGroundStation::GoOut() {
  run = true;
  goIn_ = false;
  goOut_ = true;
}

bool BackGroundStation::Slide(engine::Transform* tf, float distance, bool goIn, float Xstation, bool goOut,
                              float Xend) {
  tf->Translate(tf->right() * -distance);
  const float x = tf->position().x;
  return (goIn && x < Xstation) || (goOut && x < Xend);
}

void BackGroundStation::LateUpdate() {
  if (!run) return;
  if (Slide(transform(), speed * engine::Time::deltaTime(), goIn_, Xstation, goOut_, Xend)) {
    // Cleared before the callback, so isMoveEnd may itself call GoIn or GoOut and the new trip is
    // kept.
    run = false;
    if (isMoveEnd) isMoveEnd();
  }
}
