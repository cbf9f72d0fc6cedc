#pragma once
// How a projectile flies: driven along its heading, or launched once on a ballistic arc that the
// physics then carries. Values are fixed.

enum class FlyTypeBullet : int {
  None = 0,
  Straight = 1,
  Arc = 2,
  Canon = 3,
};
