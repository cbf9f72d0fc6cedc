#pragma once
// Attack upgrade level of the train; stored as its integer value.

enum class TrainLevelAtk : int {
  train_Atk_lv1 = 0,
  train_Atk_lv2 = 1,
  train_Atk_lv3 = 2,
  train_Atk_lv4 = 3,
  train_Atk_lv5 = 4,
  train_Atk_lv6 = 5,
  train_Atk_lv7 = 6,
  train_Atk_lv8 = 7,
  train_Atk_lv9 = 8,
  train_Atk_lv10 = 9,
  train_Atk_lv11 = 10,
  train_Atk_lv12 = 11,
  train_Atk_lv13 = 12,
  train_Atk_lv14 = 13,
  train_Atk_lv15 = 14,
};
