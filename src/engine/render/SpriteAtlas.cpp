/*
 * Maps sprite names to ids within named atlases, and sprite ids to pixel sizes, using two tables
 * shared by the whole process. LoadJson checks a complete document into a pending list before it
 * registers anything, so a rejected document leaves both tables as they were. Sizes belong to ids
 * rather than atlases, so atlases that use the same id share one size.
 */
#include "engine/render/SpriteAtlas.h"

#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

namespace {

// Built on first use, so it is ready even for calls made during static initialisation. The
// transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SpriteAtlas, std::less<>>& AtlasTable() {
  static std::map<std::string, SpriteAtlas, std::less<>> table;
  return table;
}

std::map<std::string, Vector2, std::less<>>& SizeTable() {
  static std::map<std::string, Vector2, std::less<>> table;
  return table;
}

}  // namespace

void SpriteAtlas::Add(std::string spriteName, std::string spriteId, std::optional<Vector2> sizePixels) {
  // Must come before the next line, which moves spriteId away.
  if (sizePixels) Sprites::SetSize(spriteId, *sizePixels);
  // Adding a name again replaces its id; a size recorded for the old id stays.
  sprites_[std::move(spriteName)] = std::move(spriteId);
}

std::string SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? std::string{} : it->second;
}

bool SpriteAtlas::HasSprite(std::string_view spriteName) const { return sprites_.find(spriteName) != sprites_.end(); }

void SpriteAtlas::GetSpriteNames(std::vector<std::string>& out) const {
  out.clear();
  for (auto& [name, id] : sprites_) out.push_back(name);
}

void Sprites::SetSize(std::string_view spriteId, Vector2 sizePixels) {
  auto& table = SizeTable();
  auto it = table.find(spriteId);
  if (it == table.end())
    table.emplace(std::string(spriteId), sizePixels);
  else
    it->second = sizePixels;
}

std::optional<Vector2> Sprites::Size(std::string_view spriteId) {
  auto& table = SizeTable();
  auto it = table.find(spriteId);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

void Sprites::Clear() { SizeTable().clear(); }

void SpriteAtlases::Register(SpriteAtlas atlas) {
  std::string name = atlas.name();
  // An atlas of the same name is replaced whole, not merged. The map entry stays in place, so a
  // pointer from Find then sees the new contents.
  AtlasTable().insert_or_assign(std::move(name), std::move(atlas));
}

const SpriteAtlas* SpriteAtlases::Find(std::string_view name) {
  auto& table = AtlasTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

// Pointers from Find dangle after this. Sprite sizes stay until Sprites::Clear.
void SpriteAtlases::Clear() { AtlasTable().clear(); }

bool SpriteAtlases::LoadJson(std::string_view jsonText, std::string_view sourceName, std::string& error) {
  nlohmann::json doc;
  std::string parseError;
  if (!ParseJson(jsonText, doc, parseError)) {
    error = fmt::format("{}: not valid JSON ({})", sourceName, parseError);
    return false;
  }
  if (!doc.is_object()) {
    error = fmt::format("{}: the top level must be an object of atlases", sourceName);
    return false;
  }
  struct Pending {
    std::string sprite, id;
    std::optional<Vector2> size;
  };
  std::vector<std::pair<std::string, std::vector<Pending>>> atlases;
  for (auto& [atlasName, sprites] : doc.items()) {
    if (!sprites.is_object()) {
      error = fmt::format("{}: /{}: an atlas must be an object of sprites", sourceName, atlasName);
      return false;
    }
    std::vector<Pending> entries;
    for (auto& [spriteName, value] : sprites.items()) {
      const std::string where = fmt::format("{}: /{}/{}", sourceName, atlasName, spriteName);
      Pending p{spriteName, {}, std::nullopt};
      if (value.is_string()) {
        p.id = value.get<std::string>();
      } else if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
          // An unknown key fails the load, so a misspelt "size" is reported rather than silently
          // dropped.
          if (key != "id" && key != "size") {
            error = fmt::format("{}: unknown member \"{}\"", where, key);
            return false;
          }
        }
        if (!value.contains("id") || !value["id"].is_string()) {
          error = fmt::format("{}: \"id\" must be a string", where);
          return false;
        }
        p.id = value["id"].get<std::string>();
        if (value.contains("size")) {
          const auto& s = value["size"];
          // The order matters: the array and its length are checked before s[0] and s[1] are read,
          // and their types before get. [64, 32] passes; [64, 0] and [64] fail.
          if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() || s[0].get<float>() <= 0.f ||
              s[1].get<float>() <= 0.f) {
            error = fmt::format("{}: \"size\" must be two positive numbers", where);
            return false;
          }
          p.size = Vector2(s[0].get<float>(), s[1].get<float>());
        }
      } else {
        error = fmt::format("{}: a sprite must be an id string or an object with \"id\"", where);
        return false;
      }
      // Covers both forms, the plain string and the object's "id".
      if (p.id.empty()) {
        error = fmt::format("{}: the sprite id is empty", where);
        return false;
      }
      entries.push_back(std::move(p));
    }
    atlases.emplace_back(atlasName, std::move(entries));
  }
  // Validation is over, so the tables change only from here on. Atlases the document does not name
  // are kept, and an id given without a size keeps any size it already had.
  for (auto& [atlasName, entries] : atlases) {
    SpriteAtlas atlas(atlasName);
    for (auto& e : entries) atlas.Add(std::move(e.sprite), std::move(e.id), e.size);
    Register(std::move(atlas));
  }
  error.clear();
  return true;
}

}  // namespace engine
