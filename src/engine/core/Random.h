#pragma once
// Seeded pseudo-random generator (xoshiro128**) with the ranges game code expects. The engine
// holds one for gameplay and one for cosmetics; the results depend only on the seed and the
// sequence of calls, on every platform.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { InitState(seed); }
  void InitState(uint64_t seed);

  uint32_t NextUInt();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends included.
  float value();
  // Uniform point inside the unit circle.
  Vector2 insideUnitCircle();

  struct State {
    uint32_t s[4];
  };
  State state() const { return {{s_[0], s_[1], s_[2], s_[3]}}; }
  void SetState(const State& st);

 private:
  uint32_t s_[4];
};

// Facade over the current engine's gameplay generator.
struct Random {
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Vector2 insideUnitCircle();
};

}  // namespace engine
