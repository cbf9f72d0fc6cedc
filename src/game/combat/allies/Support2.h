#pragma once
// The heavy gunner: readies a large gun after boarding and lobs one shell per cooldown at the
// target's position. Reads its SupportUnit record; walks the train's posSuport2 points.

#include <string>

#include "game/combat/allies/SupportBase.h"

class Support2 : public SupportBase {
 public:
  std::string idleShoot = "idleShoot";
  std::string takeGun = "takeGun";

  static constexpr float kLeaveDelaySeconds = 1.7f;
  static constexpr float kHitFallSpeed = 1.5f;

  void AnimGoOnTrain(std::function<void(int)> callback, bool isCarRun = false) override;
  void AnimGoOffTrain(std::function<void(int)> callback) override;
  void HitFallAmin() override;
  void AttackAmin() override;
  void Shoot(engine::Vector3 target) override;
  void CreateBullets(engine::Vector3 targetPos) override;
  void OnEndTurn(engine::Component* sender, void* data) override;

  void GunReadyAmin();
  void GunTakeBack();

 protected:
  engine::Transform* PathRoot() const override;
};
