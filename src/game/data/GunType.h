#pragma once
// The train's guns. A record's gun list is indexed by this value; `Type_4` exists only on the
// train's gun objects, never in the record.

enum class GunType : int {
  Type_1 = 0,
  Type_2 = 1,
  Type_3 = 2,
  Type_4 = 3,
};
