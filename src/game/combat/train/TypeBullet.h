#pragma once
// A bullet's kind (its visual and damage multiplier) and, as the run's bullet interaction, what
// player bullets do on contact. Values are fixed.

enum class TypeBullet : int {
  None = 0,
  Defaul = 1,
  Double = 2,
  Triple = 3,
  Quater = 4,
  Pierce = 5,
  Boucing1 = 6,
  Boucing2 = 7,
  Boucing3 = 8,
  Boss = 9,
};
