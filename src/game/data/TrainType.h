#pragma once
// The player's train body; stored as its integer value.

enum class TrainType : int {
  Type_1 = 0,
  Type_2 = 1,
  Type_3 = 2,
};
