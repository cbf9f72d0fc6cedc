#pragma once
// Checks the designer content the game needs before it starts: the unit catalogue, the twenty
// level texts and the sound descriptions. Reports every problem with file, member and reason:
// unknown members, values outside their enumeration or range, records another part of the game
// looks up but the catalogue lacks, levels with no phase or a phase that can never end, and
// files that do not belong. `railwarden check-content` and the game's start-up both use it.

#include <filesystem>
#include <string>

#include "game/data/ContentIssue.h"

struct UnitDataCatalogue;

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

  // For the start-up: true when the content is valid; otherwise `message` says why, one problem a line.
  static bool CheckBeforeStart(const std::filesystem::path& contentDir, std::string& message);
};
