#pragma once
// Picks one of the abilities on offer the way a simple player does: the heal when the train's
// bar is low, otherwise the first offer. Reads what the offer slots show and the train's bar.

#include <vector>

#include "game/data/AbilityType.h"

class AbilityChooser {
 public:
  // Below this share of its bar the train counts as low.
  static constexpr float kLowHpShare = 0.5f;

  // Index into `offers` of the pick; -1 when nothing is offered.
  static int Choose(const std::vector<AbilityType>& offers, float trainHpShare);
  static bool IsHealing(AbilityType type);
};
