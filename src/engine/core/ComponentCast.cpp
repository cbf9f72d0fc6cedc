#include "engine/core/ComponentCast.h"

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine::detail {

namespace {

constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

struct Entry {
  const std::type_info* type = nullptr;  // null: a free slot
  const void* key = nullptr;
  std::ptrdiff_t offset = kNotA;  // from the component to the T in it
};

// Open addressing, at most half full. Grows (the only allocation) when a new pair of class and
// type is asked for, which stops early in a run: the game has a fixed set of both.
struct Table {
  std::unique_ptr<Entry[]> slots;
  size_t capacity = 0;
  size_t used = 0;

  static size_t Hash(const std::type_info* type, const void* key) {
    const uint64_t h = reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull ^
                       reinterpret_cast<uintptr_t>(key) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ h >> 29);
  }
  Entry* Find(const std::type_info* type, const void* key) const {
    for (size_t i = Hash(type, key) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
      Entry& e = slots[i];
      if (!e.type || (e.type == type && e.key == key)) return &e;
    }
  }
  void Grow() {
    std::unique_ptr<Entry[]> old = std::move(slots);
    const size_t oldCapacity = capacity;
    capacity = capacity ? capacity * 2 : 1024;
    slots = std::make_unique<Entry[]>(capacity);
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i].type) *Find(old[i].type, old[i].key) = old[i];
  }
};

thread_local Table table;

}  // namespace

void* RememberedCast(const Component* c, const void* key, void* (*cast)(const Component*)) {
  const std::type_info* type = &typeid(*c);
  if ((table.used + 1) * 2 > table.capacity) table.Grow();
  Entry* e = table.Find(type, key);
  if (e->type) return e->offset == kNotA ? nullptr : const_cast<char*>(reinterpret_cast<const char*>(c)) + e->offset;
  void* found = cast(c);
  *e = {type, key, found ? static_cast<char*>(found) - reinterpret_cast<const char*>(c) : kNotA};
  ++table.used;
  return found;
}

}  // namespace engine::detail
