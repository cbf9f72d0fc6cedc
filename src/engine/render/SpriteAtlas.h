#pragma once
// A named set of pictures: sprite name → sprite id (the id a renderer or UI image shows), with
// an optional pixel size per sprite. Atlases are assets: registered by name for the process and
// kept across scene loads. `SpriteAtlases::LoadJson` reads designer data of the form
//   { "Abilities": { "heal": "abilities/heal", "shield": { "id": "abilities/shield", "size": [128, 128] } } }

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void Add(std::string spriteName, std::string spriteId, std::optional<Vector2> sizePixels = std::nullopt);
  // The sprite id, or empty when the atlas has no sprite of that name.
  std::string GetSprite(std::string_view spriteName) const;
  bool HasSprite(std::string_view spriteName) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // Sprite names in name order.
  void GetSpriteNames(std::vector<std::string>& out) const;

 private:
  std::string name_;
  std::map<std::string, std::string, std::less<>> sprites_;
};

// Pixel sizes of sprites by id, for sizing images to their pictures. Filled by atlas loading or
// by whoever knows a picture's size.
class Sprites {
 public:
  static void SetSize(std::string_view spriteId, Vector2 sizePixels);
  static std::optional<Vector2> Size(std::string_view spriteId);
  static void Clear();
};

class SpriteAtlases {
 public:
  // Registering a name again replaces that atlas.
  static void Register(SpriteAtlas atlas);
  // Null when no atlas has that name.
  static const SpriteAtlas* Find(std::string_view name);
  static void Clear();
  // Registers every atlas in the JSON text. On a bad document nothing is registered and false
  // is returned with a message naming `sourceName`, the atlas and sprite at fault, and why.
  static bool LoadJson(std::string_view jsonText, std::string_view sourceName, std::string& error);
};

}  // namespace engine
