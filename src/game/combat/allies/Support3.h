#pragma once
// The flamethrower support: its flame stays on while a living enemy is within 12 units and hurts
// through the FlameThrower's volume. Reads its SupportUnit record; hears END_WAVE and ENEMY_DIE
// while active; starts and stops the flame sound.

#include "engine/core/Object.h"
#include "game/combat/allies/SupportBase.h"

class FlameThrower;

class Support3 : public SupportBase {
 public:
  engine::Ref<engine::ParticleEffect> flamethrowerFx;
  engine::Ref<FlameThrower> flameThrower;

  static constexpr float kFlameRange = 12.f;
  static constexpr float kHitFallSpeed = 1.2f;

  void OnEnable() override;
  void OnDisable() override;
  void Init(SupportType type) override;
  void AnimGoOnTrain(std::function<void(int)> callback, bool isCarRun = false) override;
  void AnimGoOffTrain(std::function<void(int)> callback) override;
  void HitFallAmin() override;
  void Shoot(engine::Vector3 target) override;
  void OnEndTurn(engine::Component* sender, void* data) override;

  bool CheckEnemyInRange();

 protected:
  engine::Transform* PathRoot() const override;
};
