#pragma once
// The moments of an enemy's animation clips that its behaviour reacts to. The numbers are fixed.

enum class AnimStage : int {
  attack = 0,
  idle = 1,
  walk = 2,
  die = 3,
  attack_critical = 4,
  end = 5,
  shaking = 6,
};
