/*
 * Deals its damage through a shared value: init stores atk in DynamicValue, and the clip's end
 * event sets off the train's explosion before the boss hears that the attack is over.
 */
#include "game/combat/enemies/GunBS2.h"

#include <utility>

#include "game/audio/SoundsManager.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"

void GunBS2::InitGunBS(Callback hit, Callback endAttack, Callback die) {
  GunBSBase::InitGunBS(std::move(hit), std::move(endAttack), std::move(die));
  // Must follow the base init, which computes atk.
  DynamicValue::AtkBsGun2 = atk;
}

void GunBS2::HandleEvent(AnimStage stage) {
  if (stage == AnimStage::attack) {
    SoundsManager::Instance()->PlaySound(Sound::boss_toilet_atk2, 1.f);
  } else if (stage == AnimStage::end) {
    if (auto* t = train.Get()) t->OnHitBsAtk2();
    GunBSBase::HandleEvent(stage);
  }
}
