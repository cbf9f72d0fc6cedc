#pragma once
// How a boss leaves the field instead of dying: its flight sound, the normal music back in place
// of the boss music, the "Run" animation facing away with clip events off, and the straight run
// to x = -30. Shared by the gun boss and the start-up boss; pays and posts nothing itself.

#include <functional>

class EnemyBase;

struct BossFlight {
  static constexpr float kRunAwayX = -30.f;

  // Runs at moveSpeed, the time multiplied by `timeFactor`; `arrived` runs at the end.
  static void Begin(EnemyBase& boss, float timeFactor, std::function<void()> arrived);
};
