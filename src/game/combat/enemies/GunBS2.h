#pragma once
// The gun boss's second weapon, a bomb launcher: its attack clip ends with the explosion on the
// train (TrainBase::OnHitBsAtk2), which deals the damage it writes to DynamicValue::AtkBsGun2 at
// init. Posts no events.

#include "game/combat/enemies/GunBSBase.h"

class GunBS2 : public GunBSBase {
 public:
  void InitGunBS(Callback hitAction, Callback endAttackAction, Callback dieAction) override;
  void HandleEvent(AnimStage stage) override;
};
