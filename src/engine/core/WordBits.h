#pragma once
// Sets of small numbers kept as bits in 64-bit words: bit n is bit n % 64 of word n / 64. Words
// past the end read as clear; setting a bit there grows the set, clearing one changes nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline bool TestWordBit(const std::vector<uint64_t>& words, size_t n) {
  const size_t word = n / 64;
  return word < words.size() && (words[word] >> (n % 64) & 1u);
}

inline void SetWordBit(std::vector<uint64_t>& words, size_t n, bool set) {
  const size_t word = n / 64;
  if (word >= words.size()) {
    if (!set) return;
    words.resize(word + 1, 0);
  }
  const uint64_t bit = uint64_t{1} << (n % 64);
  words[word] = set ? words[word] | bit : words[word] & ~bit;
}

}  // namespace engine
