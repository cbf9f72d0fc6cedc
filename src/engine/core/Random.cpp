/*
 * Produces a repeatable number sequence from four 32-bit words of state. InitState spreads a
 * 64-bit seed over them, NextUInt steps them, and the integer, float and circle draws are all
 * shaped from NextUInt's output. Draws share that one state, so adding, dropping or reordering a
 * call shifts the results that follow. The static facade forwards to the current engine's
 * generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero for good, since the step only shifts, rotates and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::SetState(const State& st) {
  for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
}

uint32_t RandomGenerator::NextUInt() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, because the distance between two ints can exceed INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's unbiased bounded draw.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  // The threshold is always below span, so a low half of at least span is accepted without the
  // costly modulo. For span 6 the threshold is 4: a draw of 0x80000001 gives the product
  // 0x300000006 and returns offset 3, while 0x80000000 leaves a low half of 0 and is drawn again.
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float RandomGenerator::value() {
  // 24 bits give every float in [0, 1] on a uniform grid, 1 included.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 RandomGenerator::insideUnitCircle() {
  // The area within r grows with r squared, so the root keeps points from crowding the centre: a
  // value of 0.25 gives r = 0.5, the circle holding a quarter of the area.
  float r = std::sqrt(value());
  float theta = value() * 2.f * Mathf::PI;
  return {r * std::cos(theta), r * std::sin(theta)};
}

void Random::InitState(uint64_t seed) { Engine::Current().random().InitState(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Engine::Current().random().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().random().Range(minInclusive, maxInclusive);
}
float Random::value() { return Engine::Current().random().value(); }
Vector2 Random::insideUnitCircle() { return Engine::Current().random().insideUnitCircle(); }

}  // namespace engine
