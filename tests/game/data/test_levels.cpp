// The level text parser: what a phase list means, and how bad text is reported.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/CSVtoSO.h"
#include "game/data/LevelData.h"

namespace {

TEST(LevelText, ParsesPhasesAndWavesInOrderWithDefaultsForMissingMembers) {
  // The second phase lacks its waves and the third lacks everything, so the same text covers full,
  // partial and empty objects.
  const char* text = R"([
    {"type": 1, "environmentType": 2, "turns": [
      {"enemyType": 0, "amountEnemy": 4, "turnType": 1, "startPositonType": 2},
      {"enemyType": 7, "amountEnemy": 2, "turnType": 2, "startPositonType": 3}]},
    {"type": 2, "environmentType": 4},
    {}
  ])";
  // Problems are gathered here and not logged. An empty list afterwards shows that, for this
  // parser, a missing member is not a problem.
  ContentIssues issues;
  std::vector<PhaseData> phases = LevelData::ParsePhases(text, &issues);
  EXPECT_TRUE(issues.empty());
  ASSERT_EQ(phases.size(), 3u);

  EXPECT_EQ(phases[0].type, PhaseType::Normal);
  // Numbers in the text count from 0 while these names count from 1, so environment 2 is Type_3.
  EXPECT_EQ(phases[0].environmentType, EnvironmentType::Type_3);
  ASSERT_EQ(phases[0].turns.size(), 2u);
  EXPECT_EQ(phases[0].turns[1].enemyType, EnemyType::s4);
  EXPECT_EQ(phases[0].turns[1].amountEnemy, 2);
  EXPECT_EQ(phases[0].turns[1].turnType, TurnType::Show_With_Other_Turn);
  EXPECT_EQ(phases[0].turns[1].startPositonType, StartPositonType::Under_Ground);

  // A phase without "turns" has no waves; an empty object keeps every default.
  EXPECT_EQ(phases[1].type, PhaseType::FixTrain);
  EXPECT_TRUE(phases[1].turns.empty());
  EXPECT_EQ(phases[2].type, PhaseType::None);
  EXPECT_EQ(phases[2].environmentType, EnvironmentType::Type_1);
}

TEST(LevelText, ReportsEachProblemWithItsMemberAndKeepsTheDefault) {
  struct Case {
    const char* text;
    const char* member;
    const char* reason;
  };
  // Each text has exactly one fault. Start position 0 is refused when written, although it is also
  // the value left in place when the member is absent. The last amount, 4294967297, is 2^32 + 1
  // and would become 1 if it were cut to 32 bits before the range check.
  const Case cases[] = {
      {R"([{"type": 1, "turns": [], "enviromentType": 0}])", "[0].enviromentType", "unknown member"},
      {R"([{"type": 9}])", "[0].type", "out of range"},
      {R"([{"type": 3, "turns": [{"enemyType": 13}]}])", "[0].turns[0].enemyType", "out of range"},
      {R"([{"type": 3, "turns": [{"enemyType": 1, "startPositonType": 0}]}])", "[0].turns[0].startPositonType",
       "out of range"},
      {R"([{"type": 1, "turns": [{"amountEnemy": -3}]}])", "[0].turns[0].amountEnemy", "out of range"},
      {R"([{"type": 1, "turns": [{"amountEnemy": 2.5}]}])", "[0].turns[0].amountEnemy", "must be an integer"},
      {R"([{"type": "Boss"}])", "[0].type", "must be an integer, found a string"},
      {R"([{"type": 1, "turns": {"enemyType": 1}}])", "[0].turns", "must be an array"},
      {R"([{"type": 1, "turns": [3]}])", "[0].turns[0]", "must be an object"},
      {R"([{"type": 1, "turns": [{"amountEnemy": 4294967297}]}])", "[0].turns[0].amountEnemy", "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ContentIssues issues;
    std::vector<PhaseData> phases = LevelData::ParsePhases(c.text, &issues);
    // Exactly one issue: a bad value must not cause follow-up complaints about its wave or phase.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].member, c.member);
    EXPECT_NE(issues[0].reason.find(c.reason), std::string::npos) << issues[0].reason;
    // The phase survives its bad member, so the later phases of a real level would keep their
    // positions.
    ASSERT_EQ(phases.size(), 1u);
    // Where the bad text still yields a wave, its amount and start position hold their defaults.
    // Where it yields none, the loop has nothing to check.
    for (const TurnData& t : phases[0].turns) {
      EXPECT_EQ(t.amountEnemy, 0);
      EXPECT_EQ(static_cast<int>(t.startPositonType), 0);
    }
  }
}

TEST(LevelText, TextThatIsNotAPhaseArrayYieldsNoPhases) {
  // The first two do not parse at all; the other two are valid JSON but not arrays. Both kinds
  // must give one issue with no member, since the problem is the text as a whole.
  for (const char* text : {"", "[{\"type\": 1", "{\"type\": 1}", "42"}) {
    SCOPED_TRACE(text);
    ContentIssues issues;
    EXPECT_TRUE(LevelData::ParsePhases(text, &issues).empty());
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_TRUE(issues[0].member.empty());
  }
}

TEST(LevelText, ListPhaseLogsProblemsWithTheLevelNumber) {
  // ListPhase has no issue list to fill, so it logs each problem, prefixed with the level number,
  // since a member path alone would not tell which level is meant.
  LevelData level;
  level.levelNum = 7;
  level.s = R"([{"type": 3, "turns": [{"enemyType": 99, "amountEnemy": 1}]}])";
  engine::LogCapture log;
  std::vector<PhaseData> phases = level.ListPhase();
  ASSERT_EQ(phases.size(), 1u);
  // The unknown enemy number costs only that member; the amount in the same wave is still read.
  EXPECT_EQ(phases[0].turns[0].amountEnemy, 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("level 7: [0].turns[0].enemyType: value 99 is out of range"));
}

}  // namespace

namespace {

TEST(LevelSpreadsheet, EnemyCodesPositionsAndBosses) {
  struct Case {
    const char* code;
    EnemyType type;
    StartPositonType position;
    bool boss;
  };
  // The position does not follow from the code's letter: among the s enemies, s2 flies, s3 stands
  // on the ground and s4 comes from below. Each row therefore has to be listed.
  const Case cases[] = {
      {"g1", EnemyType::g1, StartPositonType::Ground, false},
      {"f1", EnemyType::f1, StartPositonType::Fly, false},
      {"s2", EnemyType::s2, StartPositonType::Fly, false},
      {"s3", EnemyType::s3, StartPositonType::Ground, false},
      {"s4", EnemyType::s4, StartPositonType::Under_Ground, false},
      {"b1", EnemyType::b1, StartPositonType::Ground, true},
      {"b4", EnemyType::b4, StartPositonType::Ground, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Opened for each row to show that a known code is resolved without logging, unlike the
    // fallback in the next test.
    engine::LogCapture log;
    EXPECT_EQ(CSVtoSO::GetEnemyType(c.code), c.type);
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(CSVtoSO::GetPosInit(c.type), c.position);
    EXPECT_EQ(CSVtoSO::CheckHaveBoss(c.type), c.boss);
  }
  // Tested through the enum value, because the text b5 is not an accepted code. It flies, and it
  // does not count as a boss here, unlike b1 and b4.
  EXPECT_EQ(CSVtoSO::GetPosInit(EnemyType::b5), StartPositonType::Fly);
  EXPECT_FALSE(CSVtoSO::CheckHaveBoss(EnemyType::b5));
}

TEST(LevelSpreadsheet, UnknownCodesLogTheTextAndFallBackToS1) {
  // Codes are matched exactly, so the capital in G1 is enough to make it unknown.
  for (const char* code : {"b5", "G1", "", "x9"}) {
    SCOPED_TRACE(code);
    engine::LogCapture log;
    EXPECT_EQ(CSVtoSO::GetEnemyType(code), EnemyType::s1);
    // Two entries in a fixed order: first the offending text by itself, then a constant message.
    // The size is asserted first because both entries are then indexed.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].second, code);
    EXPECT_EQ(log.entries()[1].second, "sai boss type");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
  }
}

}  // namespace
