/*
 * Reads a level's JSON text in three nested steps: the array of phases, each phase, and each turn
 * inside it. Each step passes its path down, so an issue can name the exact spot, and a problem in
 * one member does not stop the reading of the rest. Phases() runs this parser on the record's own
 * text and keeps the result beside the text it came from.
 */
#include "game/data/LevelData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/data/ContentJson.h"
#include "game/data/UnitEnumNames.h"

using nlohmann::json;
namespace cj = content_json;

namespace {

// An element that is not an object still comes back as a default turn with amountEnemy 0, and
// ParsePhase adds it like the others. Positions in `turns` therefore match those in the text.
TurnData ParseTurn(const json& t, const std::string& path, ContentIssues* issues) {
  TurnData turn;
  if (!t.is_object()) {
    cj::Report(issues, path, "must be an object");
    return turn;
  }
  cj::CheckMembers(t, path, {"enemyType", "amountEnemy", "turnType", "startPositonType"}, issues);
  cj::ReadEnumValue(t, "enemyType", path, turn.enemyType, issues);
  cj::ReadInt(t, "amountEnemy", path, turn.amountEnemy, 0, std::numeric_limits<int>::max(), issues);
  cj::ReadEnumValue(t, "turnType", path, turn.turnType, issues);
  cj::ReadEnumValue(t, "startPositonType", path, turn.startPositonType, issues);
  return turn;
}

PhaseData ParsePhase(const json& p, const std::string& path, ContentIssues* issues) {
  PhaseData phase;
  if (!p.is_object()) {
    cj::Report(issues, path, "must be an object");
    return phase;
  }
  cj::CheckMembers(p, path, {"type", "turns", "environmentType"}, issues);
  cj::ReadEnumValue(p, "type", path, phase.type, issues);
  cj::ReadEnumValue(p, "environmentType", path, phase.environmentType, issues);
  // A phase without "turns" has an empty list and no issue is added here; one of the wrong kind is
  // reported and also leaves the list empty.
  if (auto it = p.find("turns"); it != p.end()) {
    std::string turnsPath = cj::Member(path, "turns");
    if (!it->is_array()) {
      cj::Report(issues, turnsPath, "must be an array of turn objects");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        phase.turns.push_back(ParseTurn((*it)[i], cj::Index(turnsPath, i), issues));
    }
  }
  return phase;
}

}  // namespace

std::vector<PhaseData> LevelData::ParsePhases(std::string_view text, ContentIssues* issues) {
  std::vector<PhaseData> phases;
  json root;
  std::string parseError;
  if (!engine::ParseJson(text, root, parseError)) {
    cj::Report(issues, "", "not valid JSON (" + parseError + ")");
    return phases;
  }
  if (!root.is_array()) {
    cj::Report(issues, "", "the level text must be a JSON array of phases");
    return phases;
  }
  phases.reserve(root.size());
  for (size_t i = 0; i < root.size(); ++i) phases.push_back(ParsePhase(root[i], cj::Index("", i), issues));
  return phases;
}

const std::vector<PhaseData>& LevelData::Phases() const {
  // Level texts do not change while the game runs: the HUD's phase markers ask again at every
  // phase break.
  PhaseCache& cache = phaseCache;
  // The flag tells a cache that was never filled from one whose text happens to equal `s`.
  if (cache.parsed && cache.text == s) return cache.phases;
  ContentIssues issues;
  // Callers hold a reference to this same vector, so a call made after `s` has changed replaces
  // the phases they see.
  cache.phases = ParsePhases(s, &issues);
  cache.text = s;
  cache.parsed = true;
  for (const ContentIssue& issue : issues) engine::Debug::LogError("level {}: {}", levelNum, issue.ToString());
  return cache.phases;
}
