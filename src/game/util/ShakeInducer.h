#pragma once
// Stresses every camera shake receiver within Range, more the closer it is. Posts and hears no
// events.

#include "engine/core/Behaviour.h"

class ShakeInducer : public engine::Behaviour {
 public:
  float MaximumStress = 0.6f;
  float Range = 45.f;

  void StartShake();
};
