#pragma once
// Upgrade state of one gun in the player record: which gun, its level and its rank.

#include "game/data/GunLevel.h"
#include "game/data/GunRank.h"
#include "game/data/GunType.h"

class GunData {
 public:
  ::GunType GunType = ::GunType::Type_1;
  ::GunLevel GunLevel = ::GunLevel::gun_lv1;
  ::GunRank GunRank = ::GunRank::gun_rank_1;
};
