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

void BackGroundStation::LateUpdate() {
  if (!run) return;
  engine::Transform* tf = transform();
  tf->Translate(tf->right() * (-speed * engine::Time::deltaTime()));
  const float x = tf->position().x;
  if ((goIn_ && x < Xstation) || (goOut_ && x < Xend)) {
    run = false;
    if (isMoveEnd) isMoveEnd();
  }
}
