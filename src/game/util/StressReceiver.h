#pragma once
// Trauma-based camera shake on the camera object: stress added by gameplay becomes a decaying
// positional and rotational jitter from smooth 2-D noise, and the camera returns exactly to its
// rest pose when the trauma is gone. Reads game time; posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class StressReceiver : public engine::Behaviour {
 public:
  float TraumaExponent = 1.f;
  engine::Vector3 MaximumAngularShake{5.f, 5.f, 5.f};            // degrees
  engine::Vector3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};  // units

  void Update() override;

  void InduceStress(float stress);
  float trauma() const { return _trauma; }

  // Smooth deterministic 2-D gradient noise in [0, 1]; `seed` picks an independent field.
  static float Noise(int seed, float x, float y);

 private:
  friend class ShakeInducer;
  float _trauma = 0.f;
  engine::Vector3 _lastPosition{0.f};
  engine::Vector3 _lastRotation{0.f};
};
