#pragma once
// One gun of the player record: unlocked, equipped, and its upgrade state. Damage and speed are
// derived from the balance formulas every time, never stored as truth.

#include "game/data/GunData.h"

class Gun {
 public:
  bool HasUnlock = false;
  bool Equipp = false;
  ::GunData GunData;

  int Damage() const;
  float SpeedShoot() const;
};
