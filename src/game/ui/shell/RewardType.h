#pragma once
// The unlock rewards a screen can present: the notice overlay's reward panel, the reward screen
// and the daily calendar name them. Values are fixed; saved data and designer data use them.

#include "game/data/EnumNames.h"

enum class RewardType : int {
  none = 0,
  gun2 = 1,
  gun3 = 2,
  char3 = 3,
  car2 = 4,
};

template <>
struct EnumNames<RewardType> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 5> names{"none", "gun2", "gun3", "char3", "car2"};
};
