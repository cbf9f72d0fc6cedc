#pragma once
// Applies one ability per call to the level's train, main gun and run state, and records it in
// the received list. Lives on the ability choice screen; finds the train and gun each time the
// screen is shown. Reads the ability catalogue records; posts no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TrainBase;
class GunController;

class AbilityManager : public engine::Behaviour {
 public:
  engine::Ref<TrainBase> currentTrain;
  engine::Ref<GunController> currentGun;

  void OnEnable() override;
  void InitBase();

  void IncreaseHp();
  void IncreaseFullHp();
  void IncreaseMaxHp();
  void IncreaseAtkDame();
  void IncreaseAtkDameX2();
  void IncreaseAtkSpeed();
  void PierceBullet();
  void BoucingBullet2();
  void MultiShot();
  void MultiShot2();
  void MultiShot3();
  void DiagonalShot();
  void DiagonalShot2();
  void DiagonalShot3();
  void DoubleBullet();
  void TripleBullet();
  void QuaterBullet();
};
