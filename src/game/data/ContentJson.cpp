/*
 * Reads single members out of designer JSON and turns each problem into an issue. The readers
 * share one path: Find looks the member up, the kind and then the range are tested, and only a
 * value that passes both is written to the caller's variable. ReadNameString adds a test for empty
 * text on top of ReadString. Issues leave here without a file name, because these functions know
 * only the path inside the JSON.
 */
#include "game/data/ContentJson.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace content_json {

using nlohmann::json;

namespace {

// Both signed and unsigned integers end in the default case. A literal such as 5.0 is stored as a
// float, so ReadInt refuses it as "a fractional number".
const char* KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_float:
      return "a fractional number";
    default:
      return "a number";
  }
}

// Finds `key` in `object`; reports a missing required member.
const json* Find(const json& object, std::string_view key, std::string_view path, ContentIssues* issues,
                 bool required) {
  // The returned pointer refers into `object`, so it must not outlive it.
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Report(issues, Member(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

}  // namespace

std::string Member(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return fmt::format("{}.{}", path, key);
}

std::string Index(std::string_view path, size_t index) { return fmt::format("{}[{}]", path, index); }

void Report(ContentIssues* issues, std::string member, std::string reason) {
  // A null `issues` makes the check silent; the readers still return false.
  if (issues) issues->push_back({{}, std::move(member), std::move(reason)});
}

void CheckMembers(const json& object, std::string_view path, std::initializer_list<std::string_view> allowed,
                  ContentIssues* issues) {
  // `object` must be a JSON object, since key() throws on the elements of an array.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || a == it.key();
    if (!known) Report(issues, Member(path, it.key()), "unknown member");
  }
}

bool ReadInt(const json& object, std::string_view key, std::string_view path, int& out, long long min, long long max,
             ContentIssues* issues, bool required) {
  const json* v = Find(object, key, path, issues, required);
  // Without a value, success depends only on `required`; Find has already made the report.
  if (!v) return !required;
  if (!v->is_number_integer()) {
    Report(issues, Member(path, key), fmt::format("must be an integer, found {}", KindOf(*v)));
    return false;
  }
  // Unsigned values above the signed range would wrap when read as signed.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    Report(issues, Member(path, key), fmt::format("value {} is out of range ({} to {})", v->dump(), min, max));
    return false;
  }
  // The conversion keeps the value exact here: 18446744073709551615 would have become -1, but the
  // unsigned test has turned it away.
  long long n = v->get<long long>();
  if (n < min || n > max) {
    Report(issues, Member(path, key), fmt::format("value {} is out of range ({} to {})", n, min, max));
    return false;
  }
  // The caller's bounds must lie within the range of int for this cast to keep the value.
  out = static_cast<int>(n);
  return true;
}

bool ReadFloat(const json& object, std::string_view key, std::string_view path, float& out, double min, double max,
               ContentIssues* issues, bool required) {
  const json* v = Find(object, key, path, issues, required);
  if (!v) return !required;
  if (!v->is_number()) {
    Report(issues, Member(path, key), fmt::format("must be a number, found {}", KindOf(*v)));
    return false;
  }
  double d = v->get<double>();
  // NaN compares false with both bounds, so it needs the isfinite test.
  if (!std::isfinite(d) || d < min || d > max) {
    Report(issues, Member(path, key), fmt::format("value {} is out of range ({} to {})", v->dump(), min, max));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadString(const json& object, std::string_view key, std::string_view path, std::string& out,
                ContentIssues* issues, bool required) {
  const json* v = Find(object, key, path, issues, required);
  if (!v) return !required;
  if (!v->is_string()) {
    Report(issues, Member(path, key), fmt::format("must be a string, found {}", KindOf(*v)));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool ReadNameString(const json& object, std::string_view key, std::string_view path, std::string& out,
                    ContentIssues* issues, bool required) {
  std::string name;
  if (!ReadString(object, key, path, name, issues, required)) return false;
  // An absent member also leaves `name` empty; contains() tells it apart from a written "".
  if (object.contains(key) && name.empty()) {
    Report(issues, Member(path, key), "must not be empty");
    return false;
  }
  // For an absent optional member this stores an empty string, which ReadEnumName takes as the
  // sign to keep its default.
  out = std::move(name);
  return true;
}

}  // namespace content_json
