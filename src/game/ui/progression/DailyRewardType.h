#pragma once
// Where a calendar slot's day stands against today. Values are fixed.

enum class DailyRewardType : int {
  pass_day = 0,
  current_day = 1,
  future_day = 2,
};
