/*
 * Turns the abilities on offer and the train's share of health into one index, scanning for a heal
 * only when the bar is low and otherwise taking slot 0.
 */
#include "app/headless/AbilityChooser.h"

#include <cstddef>

bool AbilityChooser::IsHealing(AbilityType type) {
  return type == AbilityType::Healing || type == AbilityType::Full_Healing;
}

int AbilityChooser::Choose(const std::vector<AbilityType>& offers, float trainHpShare) {
  if (offers.empty()) return -1;
  // The comparison is strict, so a share of exactly 0.5 still takes the first offer.
  if (trainHpShare < kLowHpShare) {
    // The full heal first, when both are on offer.
    for (std::size_t i = 0; i < offers.size(); ++i)
      if (offers[i] == AbilityType::Full_Healing) return static_cast<int>(i);
    for (std::size_t i = 0; i < offers.size(); ++i)
      if (offers[i] == AbilityType::Healing) return static_cast<int>(i);
  }
  return 0;
}
