#pragma once
// Integer sums and scalings that stop at the 32-bit limits instead of wrapping (which is
// undefined for signed ints): hit points, damage and prices made from stored or designer values
// stay meaningful whatever those values are.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int SaturateToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Truncated toward zero, as the game's scaled values are; NaN reads as 0.
inline int SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) + b); }
