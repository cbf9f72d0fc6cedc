#pragma once
// Holder of the one player record everybody reads and changes (through UserData's operations).
// Filled by LoadData at start-up.

#include "game/data/UserData.h"

class GameData {
 public:
  GameData() = delete;

  static inline UserData userData;
};
