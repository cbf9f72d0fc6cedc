#pragma once
// dynamic_cast for components, answered from a table after the first time: where a component
// of a given class sits as a T (or that it is none) is the same for every component of that
// class, so each pair of class and T is cast once per thread and only looked up after. The
// lookups by type that walk an object's components (first lookups, several of a kind, the UI
// hit test) ask this thousands of times a second.

#include <cstddef>
#include <type_traits>

namespace engine {

class Component;

namespace detail {
template <class T>
inline const char kCastKey = 0;
// The answer of cast(c), remembered per (class of c, key).
void* RememberedCast(const Component* c, const void* key, void* (*cast)(const Component*));
}  // namespace detail

template <class T>
T* ComponentCast(const Component* c) {
  using Bare = std::remove_const_t<T>;
  if (!c) return nullptr;
  return static_cast<Bare*>(detail::RememberedCast(c, &detail::kCastKey<Bare>, [](const Component* x) -> void* {
    return const_cast<Bare*>(dynamic_cast<const Bare*>(x));
  }));
}

}  // namespace engine
