#pragma once
// The designer-authored arrays behind UnitData, and their loaders: content/catalogue.json (unit
// records, enumerations written as their names) and content/levels/level_NN.json (each file's
// text is one level's phase list). Loaders check the shape of every record, reject unknown
// members and report each problem with file, member and reason; they do not judge whether the
// catalogue is complete (ContentValidator does).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AbilityBtnType.h"
#include "game/data/ContentIssue.h"
#include "game/data/LevelData.h"
#include "game/data/UnitRecords.h"

struct UnitDataCatalogue {
  std::vector<AbilityBtnType> Abilitys;
  std::vector<SupportUnit> Supports;
  std::vector<PetUnit> Pets;
  std::vector<::LevelData> Levels;
  std::vector<TrainUnit> Trains;
  std::vector<EnemyUnit> Enemys;
  std::vector<SkillsData> Skills;
  std::vector<GunUnit> Guns;
};

class UnitDataLoader {
 public:
  static constexpr std::string_view kCatalogueFile = "catalogue.json";
  static constexpr std::string_view kLevelFolder = "levels";
  static constexpr int kLevelCount = 20;

  // "levels/level_07.json" for 7.
  static std::string LevelFileName(int levelNum);

  // Parses catalogue text into the unit arrays of `out` (levels untouched). Issues name `fileName`.
  static void ParseCatalogue(std::string_view text, std::string_view fileName, UnitDataCatalogue& out,
                             ContentIssues& issues);
  // Reads catalogue.json and levels/level_01.json … level_20.json under `contentDir`. A level
  // file that is missing or unreadable is reported and left out; a level text with problems is
  // kept (its phases parse as far as they can) and its problems reported.
  static UnitDataCatalogue Load(const std::filesystem::path& contentDir, ContentIssues& issues);
};
