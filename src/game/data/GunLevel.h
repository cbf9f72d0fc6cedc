#pragma once
// Upgrade level of a gun within its rank; stored as its integer value.

enum class GunLevel : int {
  gun_lv1 = 0,
  gun_lv2 = 1,
  gun_lv3 = 2,
  gun_lv4 = 3,
  gun_lv5 = 4,
  gun_lv6 = 5,
  gun_lv7 = 6,
  gun_lv8 = 7,
  gun_lv9 = 8,
  gun_lv10 = 9,
  gun_lv11 = 10,
  gun_lv12 = 11,
  gun_lv13 = 12,
  gun_lv14 = 13,
  gun_lv15 = 14,
};
