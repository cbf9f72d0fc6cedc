#pragma once
// One beam of the gun boss's laser phase: each frame while shown it casts 20 units forward at the
// "player" layer alone, draws its line to what it met (or maxRangerLaser), and hurts a train it
// meets by DynamicValue::laser_damage at most once per 0.2 s. Owns its hit and muzzle effects.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class LaserSkill : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> laser;
  float maxRangerLaser = 50.f;
  engine::Ref<engine::GameObject> vfxHit;
  engine::Ref<engine::GameObject> vfxMuzzle;
  bool isTakedame = false;

  static constexpr float kCastDistance = 20.f;
  static constexpr int kLayerMask = 1 << 9;
  static constexpr float kDamageCooldownSeconds = 0.2f;
  // Absorbs the rounding of summed frame times, so a 0.2 s wait ends on the frame it should.
  static constexpr float kCooldownSlackSeconds = 1e-4f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float cooldownLeft_ = 0.f;
};
