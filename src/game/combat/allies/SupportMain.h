#pragma once
// The character who mans the train's main gun: boards and leaves with the others on the posMain
// points, plays its firing animation when the main gun fires and silences the gun (through
// DynamicValue::canShoot) while knocked down. Picks no targets; reads no catalogue record.

#include "game/combat/allies/SupportBase.h"

class SupportMain : public SupportBase {
 public:
  static constexpr float kHitFallSpeed = 2.f;

  void Init(SupportType type) override;
  void AnimGoOnTrain(std::function<void(int)> callback, bool isCarRun = false) override;
  void AnimGoOffTrain(std::function<void(int)> callback) override;
  void HitFallAmin() override;
  void OnContact(engine::Collider* other) override;
  void OnEndTurn(engine::Component* sender, void* data) override;

  void AttackAnim();

 protected:
  engine::Transform* PathRoot() const override;
};
