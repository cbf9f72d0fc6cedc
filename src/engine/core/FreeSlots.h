#pragma once
// Tables whose places are reused once freed. The place freed last is taken first, so which place
// an entry gets, and with it the order of every walk over the table, follows only the order of
// takes and frees.

#include <cstdint>
#include <vector>

namespace engine {

// A place in `items` for a new entry: the one most recently pushed onto `freed`, or a new
// default item at the end. The caller fills it.
// `items` is any sequence that grows at its end (a vector, or a deque where places must not move).
template <class Items>
uint32_t TakeSlot(Items& items, std::vector<uint32_t>& freed) {
  if (!freed.empty()) {
    const uint32_t slot = freed.back();
    freed.pop_back();
    return slot;
  }
  items.emplace_back();
  return static_cast<uint32_t>(items.size() - 1);
}

}  // namespace engine
