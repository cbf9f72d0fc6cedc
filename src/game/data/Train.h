#pragma once
// The player's train in the record: body type, hit points, damage, shield time and the two
// upgrade levels. A new train has the base values of an unupgraded Type_1.

#include "game/data/TrainLevelAtk.h"
#include "game/data/TrainLevelHP.h"
#include "game/data/TrainType.h"

class Train {
 public:
  ::TrainType TrainType = ::TrainType::Type_1;
  int TrainHp = 3000;
  int TrainDamage = 200;
  float TrainShield = 2.f;
  ::TrainLevelAtk TrainLevelAtk = ::TrainLevelAtk::train_Atk_lv1;
  ::TrainLevelHP TrainLevelHp = ::TrainLevelHP::train_Hp_lv1;
};
