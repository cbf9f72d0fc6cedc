#pragma once
// Strict readers for designer JSON: each one checks a member's kind and range, records a
// ContentIssue naming the member's path when it is wrong, and leaves the caller's default in
// place. Shared by the level text parser and the catalogue and sound loaders.

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/ContentIssue.h"
#include "game/data/EnumNames.h"

namespace content_json {

// "Enemys[3]" + "hp" → "Enemys[3].hp"; "" + "hp" → "hp".
std::string Member(std::string_view path, std::string_view key);
// "Enemys" + 3 → "Enemys[3]".
std::string Index(std::string_view path, size_t index);

void Report(ContentIssues* issues, std::string member, std::string reason);

// Reports every member of `object` whose name is not in `allowed`.
void CheckMembers(const nlohmann::json& object, std::string_view path, std::initializer_list<std::string_view> allowed,
                  ContentIssues* issues);

// Each returns false (and reports) when the member is present but unusable; a missing member
// returns true and leaves `out` unchanged unless `required` is set, in which case it is reported.
bool ReadInt(const nlohmann::json& object, std::string_view key, std::string_view path, int& out, long long min,
             long long max, ContentIssues* issues, bool required = false);
bool ReadFloat(const nlohmann::json& object, std::string_view key, std::string_view path, float& out, double min,
               double max, ContentIssues* issues, bool required = false);
bool ReadString(const nlohmann::json& object, std::string_view key, std::string_view path, std::string& out,
                ContentIssues* issues, bool required = false);

// An enumeration stored as its integer value (level text).
template <class E>
bool ReadEnumValue(const nlohmann::json& object, std::string_view key, std::string_view path, E& out,
                   ContentIssues* issues, bool required = false) {
  int v = static_cast<int>(out);
  constexpr long long lo = EnumNames<E>::first;
  constexpr long long hi = EnumNames<E>::first + static_cast<long long>(EnumNames<E>::names.size()) - 1;
  if (!ReadInt(object, key, path, v, lo, hi, issues, required)) return false;
  out = static_cast<E>(v);
  return true;
}

// An enumeration stored as its enumerator's name (catalogue and sound files).
bool ReadNameString(const nlohmann::json& object, std::string_view key, std::string_view path, std::string& out,
                    ContentIssues* issues, bool required);
template <class E>
bool ReadEnumName(const nlohmann::json& object, std::string_view key, std::string_view path, E& out,
                  ContentIssues* issues, bool required = false) {
  std::string name;
  if (!ReadNameString(object, key, path, name, issues, required)) return false;
  if (name.empty()) return true;  // absent
  if (auto v = EnumFromName<E>(name)) {
    out = *v;
    return true;
  }
  Report(issues, Member(path, key), "unknown value \"" + name + "\" (expected one of " + EnumNameList<E>() + ")");
  return false;
}

}  // namespace content_json
