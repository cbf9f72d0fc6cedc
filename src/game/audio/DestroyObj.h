#pragma once
// Destroys its object `lifeTime` seconds of real time after it starts (temporary effects and
// sound holders). Reads no content, posts no events.

#include "engine/core/Behaviour.h"

class DestroyObj : public engine::Behaviour {
 public:
  float lifeTime = 1.f;

  void Start() override;
};
