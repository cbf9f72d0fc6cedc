#pragma once
// Checks the designer content the game needs before it starts: the unit catalogue, the twenty
// level texts, the sound descriptions and the art set. Reports every problem with file, member and reason:
// unknown members, values outside their enumeration or range, records another part of the game
// looks up but the catalogue lacks, levels with no phase or a phase that can never end, and
// files that do not belong or are missing. The animation clip table and the physics layers are checked through
// their own loaders. `railwarden check-content` and the game's start-up both use it.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ContentIssue.h"

struct UnitDataCatalogue;
namespace engine {
class ClipTable;
}

class ContentValidator {
 public:
  struct Report {
    ContentIssues issues;
    int filesChecked = 0;
    bool ok() const { return issues.empty(); }
  };

  // Everything under `contentDir`.
  static Report ValidateFolder(const std::filesystem::path& contentDir);

  // Completeness and level rules over already loaded arrays (the loaders check each record's shape).
  static void CheckCatalogue(const UnitDataCatalogue& catalogue, ContentIssues& issues);
  static void CheckLevels(const UnitDataCatalogue& catalogue, ContentIssues& issues);

  // clips.json and layers.json, through the animation and physics loaders; the game needs both,
  // so a missing one is a problem like any other. A valid layers file is installed as the process's layer table,
  // as the start-up needs it. Returns the clip table (null when it is missing or broken), read once
  // for the checks below that look names up in it: it is the biggest file the start-up reads.
  static constexpr std::string_view kClipsFile = "clips.json";
  static constexpr std::string_view kLayersFile = "layers.json";
  static std::shared_ptr<const engine::ClipTable> CheckEngineFiles(const std::filesystem::path& contentDir,
                                                                   Report& report);
  // Names one file uses from another: the pets' skins on the pet rig.
  static void CheckPetSkins(const engine::ClipTable* clips, const UnitDataCatalogue& catalogue, Report& report);
  // The art set: every SVG under art/ is a usable picture, and every picture the catalogue
  // names (ability icons and frames, skill icons) or the screens' bursts draw has its file.
  static constexpr std::string_view kArtFolder = "art";
  static void CheckArt(const std::filesystem::path& contentDir, const engine::ClipTable* clips,
                       const UnitDataCatalogue& catalogue, Report& report);
  // The looks the window draws for what the game dresses, among `pictures` (the usable ids):
  // each train type's picture, each gun's picture for every skin of its rig, each pet's skin,
  // every attachment of the banana-cats' body and outfit skins, and both play scenes' scenery.
  static void CheckLooks(const std::filesystem::path& contentDir, const engine::ClipTable* clips,
                         const UnitDataCatalogue& catalogue, const std::set<std::string>& pictures, Report& report);
  // The play scenes' layouts (scenes/normal.json, scenes/gold.json) through their own loaders,
  // and the banana-cats' skins on their rig.
  static void CheckSceneLayouts(const std::filesystem::path& contentDir, const engine::ClipTable* clips, Report& report);

  // For the start-up: true when the content is valid; otherwise `message` says why, one problem a line.
  static bool CheckBeforeStart(const std::filesystem::path& contentDir, std::string& message);
};
