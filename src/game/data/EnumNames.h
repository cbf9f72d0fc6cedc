#pragma once
// Enumerator names for the game's integer enumerations, for content files, log lines and object
// names ("Phase : Boss"). A specialisation of EnumNames<E> lists the names of consecutive values
// starting at `first`.

#include <array>
#include <optional>
#include <string>
#include <string_view>

template <class E>
struct EnumNames;

template <class E>
constexpr bool EnumInRange(long long value) {
  return value >= EnumNames<E>::first &&
         value < EnumNames<E>::first + static_cast<long long>(EnumNames<E>::names.size());
}

// The enumerator's name; empty for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
  long long v = static_cast<long long>(value);
  return EnumInRange<E>(v) ? EnumNames<E>::names[static_cast<size_t>(v - EnumNames<E>::first)] : std::string_view{};
}

// Exact, case-sensitive match.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == name) return static_cast<E>(EnumNames<E>::first + static_cast<int>(i));
  return std::nullopt;
}

// The names joined with ", ", for error messages that list what is accepted.
template <class E>
std::string EnumNameList() {
  std::string out;
  for (std::string_view n : EnumNames<E>::names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}
