#pragma once
// Hit-point upgrade level of the train; stored as its integer value.

enum class TrainLevelHP : int {
  train_Hp_lv1 = 0,
  train_Hp_lv2 = 1,
  train_Hp_lv3 = 2,
  train_Hp_lv4 = 3,
  train_Hp_lv5 = 4,
  train_Hp_lv6 = 5,
  train_Hp_lv7 = 6,
  train_Hp_lv8 = 7,
  train_Hp_lv9 = 8,
  train_Hp_lv10 = 9,
  train_Hp_lv11 = 10,
  train_Hp_lv12 = 11,
  train_Hp_lv13 = 12,
  train_Hp_lv14 = 13,
  train_Hp_lv15 = 14,
};
