/*
 * Passes the gun's type, level and rank to the balance formulas on each call, so an upgrade shows
 * in the next result.
 */
#include "game/data/Gun.h"

#include "game/core/StaticValue.h"

int Gun::Damage() const {
  return StaticValue::CongThucTinhAtkGun(GunData.GunType, static_cast<int>(GunData.GunLevel),
                                         static_cast<int>(GunData.GunRank));
}

float Gun::SpeedShoot() const {
  return StaticValue::CongThucAtkSpeed(GunData.GunType, static_cast<int>(GunData.GunLevel),
                                       static_cast<int>(GunData.GunRank));
}
