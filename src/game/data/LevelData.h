#pragma once
// Level records: a level's number and its phase list as JSON text, parsed on demand into
// phases and waves. Used by the level, the wave spawner and the HUD's phase markers; the
// content loader and validator use the same parser so that shipped levels and run-time reads
// agree on what a level text means.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ContentIssue.h"
#include "game/data/UnitEnums.h"

class TurnData {
 public:
  EnemyType enemyType = EnemyType::g1;
  int amountEnemy = 0;
  TurnType turnType = TurnType::None;
  // 0 when the text leaves it out: the spawner then keeps its previous entry group.
  StartPositonType startPositonType = static_cast<StartPositonType>(0);
};

class PhaseData {
 public:
  PhaseType type = PhaseType::None;
  std::vector<TurnData> turns;
  EnvironmentType environmentType = EnvironmentType::Type_1;
};

class LevelData {
 public:
  int levelNum = 0;
  std::string s;  // the phase list, JSON text

  // The phases of `s`, parsed when first asked for and again only when `s` has changed; a text
  // with problems logs them (once a text) and yields what could be read.
  const std::vector<PhaseData>& Phases() const;
  // A copy of Phases(), for callers that take the phases over.
  std::vector<PhaseData> ListPhase() const { return Phases(); }

  // The level text format: a JSON array of phase objects {"type", "turns", "environmentType"},
  // each turn {"enemyType", "amountEnemy", "turnType", "startPositonType"}, all integers. A
  // missing member keeps its default; an unknown member, a value of the wrong kind or out of its
  // enumeration's range is reported in `issues` (member paths such as "[1].turns[0].enemyType")
  // and the member keeps its default. Text that is not a JSON array yields no phases.
  static std::vector<PhaseData> ParsePhases(std::string_view text, ContentIssues* issues);

  // Phases()'s kept reading (left out of a record's braces: `{number, text}` builds a record).
  struct PhaseCache {
    bool parsed = false;
    std::string text;  // the `s` the phases were read from
    std::vector<PhaseData> phases;
  };
  mutable PhaseCache phaseCache{};
};
