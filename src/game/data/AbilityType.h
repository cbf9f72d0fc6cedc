#pragma once
// The run-time boosters offered on level-up, at stations and at the start of a level. Values are
// fixed: they are stored in level scripts, catalogue data and the received-booster list.

enum class AbilityType : int {
  None = 0,
  Healing = 1,
  Increased_hp = 2,
  Increase_damage = 3,
  Increased_attack_speed = 4,
  Bullet_Pierce = 5,
  Bullet_Boucing2 = 6,
  MultiShot = 7,
  MultiShot_R2 = 8,
  MultiShot_R3 = 9,
  DiagonalShot = 10,
  DiagonalShot_R2 = 11,
  DiagonalShot_R3 = 12,
  Double_bullet = 13,
  Double_bullet_R2 = 14,
  Double_bullet_R3 = 15,
  Full_Healing = 16,
  Big_Increase_damage = 17,
};
