#pragma once
// The project's named physics layers (0..31) and which layers may touch each other. One table
// per process, as the original's project settings were; content/layers.json fills it at start.
// Until a file is loaded the table holds the engine's built-in layers (Default 0,
// TransparentFX 1, Ignore Raycast 2, Water 4, UI 5) and every layer touches every other.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty when the layer has no name or is out of range.
  static const std::string& LayerToName(int layer);
  // Bit mask of the named layers; an unknown name adds nothing and is logged as a warning.
  static int GetMask(std::initializer_list<std::string_view> names);

  // Whether colliders on layers a and b can touch (symmetric).
  static bool LayersCollide(int a, int b);
  static void SetLayersCollide(int a, int b, bool collide);
  // Bit j set when `layer` touches layer j; 0 for an out-of-range layer.
  static uint32_t CollisionMask(int layer);
  // Every layer's CollisionMask at once, kLayerCount of them by layer (valid until the table changes).
  static const uint32_t* CollisionMasks();

  // Replace the table from a layers file (see content/layers.json for the format). On any
  // fault the table is left as it was and false is returned with "<source>: <member>: <reason>"
  // in *error, or logged as an error when error is null.
  static bool LoadFile(const std::string& path, std::string* error = nullptr);
  static bool LoadJson(std::string_view text, std::string_view sourceName, std::string* error = nullptr);
  // Back to the built-in table (tests use this to leave no trace).
  static void ResetToBuiltIn();

  // Changes whenever the table is replaced, so a layer index looked up by name can be kept.
  static uint32_t namesVersion() { return namesVersion_; }

 private:
  static inline uint32_t namesVersion_ = 1;
};

// A layer named once and looked up by name only when the table has changed since: per-frame code
// compares layers without comparing strings. The name must outlive the object (a literal).
class NamedLayer {
 public:
  explicit constexpr NamedLayer(std::string_view name) : name_(name) {}
  // -1 when no layer has that name.
  int index() const;

 private:
  std::string_view name_;
  mutable uint32_t version_ = 0;
  mutable int index_ = -1;
};

}  // namespace engine
