/*
 * Builds the unit catalogue from one JSON file of record arrays and a numbered series of level
 * files. Load reads the files, hands the catalogue text to ParseCatalogue and keeps each level as
 * text after a trial parse. ParseArray walks one array and leaves the fields of a record to the
 * lambda it is given. Problems are collected as issues rather than ending the load, so one run can
 * report faults from several files.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "game/data/ContentJson.h"
#include "game/data/RecordEnumNames.h"
#include "game/data/UnitDataCatalogue.h"
#include "game/data/UnitEnumNames.h"

using nlohmann::json;
namespace cj = content_json;

namespace {

// Stats are scaled by the level number (up to 20) in 32-bit integers; this bound keeps that exact.
constexpr long long kMaxStat = 10'000'000;
// Upper bound, one hour, for the cooldowns and the accumulate time.
constexpr double kMaxSeconds = 3600.0;

// Calls `parse(element, path)` for each object of the array member `key` of the root.
template <class Record, class Parse>
void ParseArray(const json& root, std::string_view key, std::vector<Record>& out, ContentIssues& issues, Parse parse) {
  // An absent array is an issue of its own, and `out` then stays as it was; an array that is
  // present but empty is accepted here.
  auto it = root.find(key);
  if (it == root.end()) {
    cj::Report(&issues, std::string(key), "missing");
    return;
  }
  if (!it->is_array()) {
    cj::Report(&issues, std::string(key), "must be an array of records");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& element = (*it)[i];
    std::string path = cj::Index(key, i);
    if (!element.is_object()) {
      cj::Report(&issues, path, "must be an object");
      // Skipped elements leave no gap in `out`, while paths count positions in the text. If
      // element 1 of three is a number, the record reported under index 2 is stored at index 1.
      continue;
    }
    Record record;
    parse(element, path, record);
    // The record is added even when some of its members were reported, with the values the parser
    // left in it.
    out.push_back(std::move(record));
  }
}

}  // namespace

std::string UnitDataLoader::LevelFileName(int levelNum) {
  return fmt::format("{}/level_{:02}.json", kLevelFolder, levelNum);
}

void UnitDataLoader::ParseCatalogue(std::string_view text, std::string_view fileName, UnitDataCatalogue& out,
                                    ContentIssues& issues) {
  // Issues are gathered here first, because the tests below ask whether this text has failed, and
  // `issues` may already hold entries from elsewhere. It also lets the file name be filled in once
  // at the end.
  ContentIssues found;
  json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) found.push_back({{}, "", "not valid JSON (" + parseError + ")"});
  // Skipped after a failed parse, so broken text gives one issue and not a second about its root.
  if (found.empty() && !root.is_object()) found.push_back({{}, "", "must be a JSON object of record arrays"});
  if (found.empty()) {
    ContentIssues* is = &found;
    // Levels come from their own files, so a "Levels" member in this text counts as unknown.
    cj::CheckMembers(root, "", {"Abilitys", "Supports", "Pets", "Trains", "Enemys", "Skills", "Guns"}, is);

    ParseArray(root, "Abilitys", out.Abilitys, found, [is](const json& o, const std::string& p, AbilityBtnType& r) {
      cj::CheckMembers(o, p, {"type", "image", "bgImage", "pw_name", "description"}, is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadString(o, "image", p, r.image, is);
      cj::ReadString(o, "bgImage", p, r.bgImage, is);
      cj::ReadString(o, "pw_name", p, r.pw_name, is);
      cj::ReadString(o, "description", p, r.description, is);
    });
    ParseArray(root, "Supports", out.Supports, found, [is](const json& o, const std::string& p, SupportUnit& r) {
      cj::CheckMembers(o, p, {"type", "baseDame", "shootingCooldown", "position"}, is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadInt(o, "baseDame", p, r.baseDame, 0, kMaxStat, is, true);
      // A support fires (or burns) at most once per cooldown; zero would mean every physics step.
      cj::ReadFloat(o, "shootingCooldown", p, r.shootingCooldown, 0.01, kMaxSeconds, is, true);
      cj::ReadEnumName(o, "position", p, r.position, is, true);
    });
    ParseArray(root, "Pets", out.Pets, found, [is](const json& o, const std::string& p, PetUnit& r) {
      cj::CheckMembers(o, p, {"type", "skeletonSkin"}, is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadNameString(o, "skeletonSkin", p, r.skeletonSkin, is, true);
    });
    ParseArray(root, "Trains", out.Trains, found, [is](const json& o, const std::string& p, TrainUnit& r) {
      cj::CheckMembers(o, p, {"type", "name", "baseHp", "skillType", "skinName"}, is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadString(o, "name", p, r.name, is);
      // Hit points start at 1, while damage may be 0. At the upper bound, level 20 gives
      // 10,000,000 * 20 = 200,000,000, which still fits an int.
      cj::ReadInt(o, "baseHp", p, r.baseHp, 1, kMaxStat, is, true);
      cj::ReadEnumName(o, "skillType", p, r.skillType, is, true);
      cj::ReadString(o, "skinName", p, r.skinName, is);
    });
    ParseArray(root, "Enemys", out.Enemys, found, [is](const json& o, const std::string& p, EnemyUnit& r) {
      cj::CheckMembers(o, p, {"type", "baseDame", "hp"}, is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadInt(o, "baseDame", p, r.baseDame, 0, kMaxStat, is, true);
      cj::ReadInt(o, "hp", p, r.hp, 1, kMaxStat, is, true);
    });
    ParseArray(root, "Skills", out.Skills, found, [is](const json& o, const std::string& p, SkillsData& r) {
      cj::CheckMembers(o, p, {"skillType", "damage", "cooldown", "icon", "price", "resonance", "accumulate_time"}, is);
      cj::ReadEnumName(o, "skillType", p, r.skillType, is, true);
      cj::ReadInt(o, "damage", p, r.damage, 0, kMaxStat, is, true);
      // Zero is within the range here, unlike the support cooldown, which starts at 0.01.
      cj::ReadFloat(o, "cooldown", p, r.cooldown, 0.0, kMaxSeconds, is, true);
      cj::ReadString(o, "icon", p, r.icon, is);
      cj::ReadInt(o, "price", p, r.price, 0, kMaxStat, is);
      cj::ReadInt(o, "resonance", p, r.resonance, 0, kMaxStat, is);
      cj::ReadFloat(o, "accumulate_time", p, r.accumulate_time, 0.0, kMaxSeconds, is);
    });
    ParseArray(root, "Guns", out.Guns, found, [is](const json& o, const std::string& p, GunUnit& r) {
      cj::CheckMembers(
          o, p, {"type", "baseDame", "shootingCooldown", "Icon", "skeleton", "gunName", "gunNameLv2", "gunNameLv3"},
          is);
      cj::ReadEnumName(o, "type", p, r.type, is, true);
      cj::ReadInt(o, "baseDame", p, r.baseDame, 0, kMaxStat, is);
      cj::ReadFloat(o, "shootingCooldown", p, r.shootingCooldown, 0.0, kMaxSeconds, is);
      cj::ReadString(o, "Icon", p, r.Icon, is);
      cj::ReadString(o, "skeleton", p, r.skeleton, is);
      cj::ReadString(o, "gunName", p, r.gunName, is);
      cj::ReadString(o, "gunNameLv2", p, r.gunNameLv2, is);
      cj::ReadString(o, "gunNameLv3", p, r.gunNameLv3, is);
    });
  }
  // The readers above know only member paths, so the file is added here, before the issues join
  // the caller's list.
  for (ContentIssue& issue : found) {
    issue.file = std::string(fileName);
    issues.push_back(std::move(issue));
  }
}

UnitDataCatalogue UnitDataLoader::Load(const std::filesystem::path& contentDir, ContentIssues& issues) {
  UnitDataCatalogue catalogue;
  std::string text, error;
  // A catalogue that cannot be read leaves the unit arrays empty, but the levels are still loaded,
  // so their problems show up in the same run.
  if (engine::ContentFiles::ReadText(contentDir / kCatalogueFile, text, error)) {
    ParseCatalogue(text, kCatalogueFile, catalogue, issues);
  } else {
    issues.push_back({std::string(kCatalogueFile), "", error});
  }

  for (int n = 1; n <= kLevelCount; ++n) {
    std::string file = LevelFileName(n);
    if (!engine::ContentFiles::ReadText(contentDir / file, text, error)) {
      issues.push_back({file, "", error});
      // A skipped file makes the position in Levels differ from the number: without level 3,
      // Levels[2] holds level 4. Look levels up by levelNum, not by index.
      continue;
    }
    ContentIssues levelIssues;
    // Only the issues are wanted; the phases are dropped, and LevelData::Phases() parses the
    // stored text again when first asked.
    LevelData::ParsePhases(text, &levelIssues);
    for (ContentIssue& issue : levelIssues) {
      issue.file = file;
      issues.push_back(std::move(issue));
    }
    ::LevelData level;
    level.levelNum = n;
    // This empties the shared buffer for the next ReadText, so the parse above has to come first.
    level.s = std::move(text);
    catalogue.Levels.push_back(std::move(level));
  }
  return catalogue;
}
