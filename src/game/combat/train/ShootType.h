#pragma once
// The main gun's shot pattern. The multi-shot members fire like Default; the volley count comes
// from the run state instead. Values are fixed.

enum class ShootType : int {
  Default = 0,
  MultiShot = 1,
  MultiShot_2 = 2,
  MultiShot_3 = 3,
  DiagonalShot = 4,
  DiagonalShot_2 = 5,
  DiagonalShot_3 = 6,
};
