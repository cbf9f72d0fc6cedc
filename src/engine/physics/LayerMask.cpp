/*
 * Keeps one table of 32 layer names and, for each layer, a 32-bit mask of the layers it touches;
 * the queries read that table directly. A load goes from file to text to JSON to a freshly built
 * table, which replaces the shared one only when the whole document passes. Each replacement
 * raises a version number, which NamedLayer compares to decide when to look its name up again.
 * Code that changes one row of the masks must change the matching bit in the other row too.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// An empty string marks a layer without a name. Bit b of collides[a] must equal bit a of
// collides[b], because readers test only one of the two.
struct LayerTable {
  std::array<std::string, LayerMask::kLayerCount> names;
  std::array<uint32_t, LayerMask::kLayerCount> collides;
};

LayerTable BuiltIn() {
  LayerTable t;
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[2] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
  t.collides.fill(kAllLayers);
  return t;
}

// Built on first use, so a call made while other static objects are still being constructed finds
// a filled table.
LayerTable& Table() {
  static LayerTable table = BuiltIn();
  return table;
}

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// Reads one layers document; the first fault found is returned as "member: reason".
std::optional<LayerTable> Parse(const nlohmann::json& doc, std::string& fault) {
  using nlohmann::json;
  if (!doc.is_object()) {
    fault = "(document): must be an object with \"layers\" and optional \"collisions\"";
    return std::nullopt;
  }
  // Refusing unknown members means a misspelt "collisions" is reported instead of silently leaving
  // every pair touching.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "layers" && it.key() != "collisions") {
      fault = fmt::format("{}: unknown member", it.key());
      return std::nullopt;
    }
  }
  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) {
    fault = "layers: missing or not an array";
    return std::nullopt;
  }

  LayerTable table;
  table.collides.fill(kAllLayers);
  for (size_t i = 0; i < layers->size(); ++i) {
    const json& entry = (*layers)[i];
    std::string at = fmt::format("layers[{}]", i);
    if (!entry.is_object()) {
      fault = at + ": must be an object with \"number\" and \"name\"";
      return std::nullopt;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() != "number" && it.key() != "name" && it.key() != "use") {
        fault = fmt::format("{}.{}: unknown member", at, it.key());
        return std::nullopt;
      }
    }
    auto number = entry.find("number");
    if (number == entry.end() || !number->is_number_integer()) {
      fault = at + ".number: missing or not an integer";
      return std::nullopt;
    }
    int64_t n = number->get<int64_t>();
    // Tested while still 64 bits wide: cut to 32 bits first, 4294967296 would become 0 and pass as
    // a valid layer.
    if (n < 0 || n >= LayerMask::kLayerCount) {
      fault = fmt::format("{}.number: {} is outside 0..{}", at, n, LayerMask::kLayerCount - 1);
      return std::nullopt;
    }
    auto name = entry.find("name");
    // An empty name cannot be accepted, since the duplicate check below reads an empty string as a
    // number not yet taken.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      fault = at + ".name: missing, empty or not a string";
      return std::nullopt;
    }
    auto use = entry.find("use");
    if (use != entry.end() && !use->is_string()) {
      fault = at + ".use: not a string";
      return std::nullopt;
    }
    std::string text = name->get<std::string>();
    if (!table.names[n].empty()) {
      fault = fmt::format("{}.number: layer {} is already named \"{}\"", at, n, table.names[n]);
      return std::nullopt;
    }
    // Names must be unique because lookups return the lowest layer that matches, which would hide
    // a second one.
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
      if (table.names[other] == text) {
        fault = fmt::format("{}.name: \"{}\" is already layer {}", at, text, other);
        return std::nullopt;
      }
    }
    table.names[n] = std::move(text);
  }

  auto layerOf = [&](const std::string& name) {
    for (int l = 0; l < LayerMask::kLayerCount; ++l)
      if (table.names[l] == name) return l;
    return -1;
  };

  // Read after all the layers, so a list may name any of them whatever their order. Without this
  // member every pair keeps touching.
  auto collisions = doc.find("collisions");
  if (collisions == doc.end()) return table;
  if (!collisions->is_object()) {
    fault = "collisions: not an object";
    return std::nullopt;
  }
  // A layer listed here touches only the layers in its list; a pair touches when neither of
  // its two layers rules the other out.
  for (auto it = collisions->begin(); it != collisions->end(); ++it) {
    std::string at = "collisions." + it.key();
    int layer = layerOf(it.key());
    if (layer < 0) {
      fault = at + ": no layer has this name";
      return std::nullopt;
    }
    if (!it->is_array()) {
      fault = at + ": not an array of layer names";
      return std::nullopt;
    }
    // With Water as 4 and UI as 5, "Water": ["UI"] gives allowed = 32. Row 4 keeps only bit 5, and
    // every row but 5 loses bit 4. Water no longer touches itself either, as it is not in its own
    // list.
    uint32_t allowed = 0;
    for (size_t i = 0; i < it->size(); ++i) {
      const json& item = (*it)[i];
      int other = item.is_string() ? layerOf(item.get<std::string>()) : -1;
      if (other < 0) {
        fault = fmt::format("{}[{}]: {} is not a layer name", at, i, item.dump());
        return std::nullopt;
      }
      allowed |= 1u << other;
    }
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
      // Bits are only ever cleared here, so the order of the entries does not matter and a later
      // list cannot bring back a pair that an earlier one ruled out.
      if (allowed & (1u << other)) continue;
      table.collides[layer] &= ~(1u << other);
      table.collides[other] &= ~(1u << layer);
    }
  }
  return table;
}

// Returns false in both cases, so a loader can report and leave in one statement.
bool Fail(std::string message, std::string* error) {
  if (error)
    *error = std::move(message);
  else
    Debug::LogError("{}", message);
  return false;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them, layer 3 in the built-in table.
  if (name.empty()) return -1;
  const LayerTable& t = Table();
  for (int l = 0; l < kLayerCount; ++l)
    if (t.names[l] == name) return l;
  return -1;
}

// The reference leads into the shared table, so a later load or reset changes the text behind it;
// copy the string to keep it.
const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return InRange(layer) ? Table().names[layer] : none;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Debug::LogWarning("LayerMask.GetMask: no layer is named \"{}\"", name);
      continue;
    }
    // With the built-in layers, "Water" and "UI" give 16 | 32 = 48. Layer 31 sets the sign bit, so
    // a valid mask can be negative.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

bool LayerMask::LayersCollide(int a, int b) { return InRange(a) && InRange(b) && (Table().collides[a] >> b & 1u) != 0; }

// Writes both rows to keep the table symmetric. The names version stays as it is, because names
// and their indices do not change here.
void LayerMask::SetLayersCollide(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    Debug::LogError("layer collision change ignored: layers {} and {} must be within 0..{}", a, b, kLayerCount - 1);
    return;
  }
  LayerTable& t = Table();
  if (collide) {
    t.collides[a] |= 1u << b;
    t.collides[b] |= 1u << a;
  } else {
    t.collides[a] &= ~(1u << b);
    t.collides[b] &= ~(1u << a);
  }
}

uint32_t LayerMask::CollisionMask(int layer) { return InRange(layer) ? Table().collides[layer] : 0u; }

const uint32_t* LayerMask::CollisionMasks() { return Table().collides.data(); }

bool LayerMask::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(fmt::format("{}: (file): cannot be opened", path), error);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Fail(fmt::format("{}: (file): read failed", path), error);
  return LoadJson(text.str(), path, error);
}

bool LayerMask::LoadJson(std::string_view text, std::string_view sourceName, std::string* error) {
  nlohmann::json doc;
  std::string parseError;
  if (!ParseJson(text, doc, parseError))
    return Fail(fmt::format("{}: (document): not valid JSON ({})", sourceName, parseError), error);
  std::string fault;
  std::optional<LayerTable> table = Parse(doc, fault);
  if (!table) return Fail(fmt::format("{}: {}", sourceName, fault), error);
  // Reached only with a complete table, so no fault can leave a half-filled one. The version must
  // rise with it, or NamedLayer objects would go on returning indices from the old names.
  Table() = std::move(*table);
  ++namesVersion_;
  return true;
}

void LayerMask::ResetToBuiltIn() {
  Table() = BuiltIn();
  ++namesVersion_;
}

int NamedLayer::index() const {
  // The table's version starts at 1 and this object's at 0, so the first call looks the name up. A
  // missing name is remembered as -1 and is not searched for again until the table is replaced.
  if (version_ != LayerMask::namesVersion()) {
    index_ = LayerMask::NameToLayer(name_);
    version_ = LayerMask::namesVersion();
  }
  return index_;
}

}  // namespace engine
