// Waves, phases and the level queue: spawn timing, the enemy count that ends a phase (once),
// scenery placement between phases, the station stop, and the hand-over to the state machine.

#include <gtest/gtest.h>

#include <vector>

#include "FlowScene.h"
#include "engine/core/Log.h"
#include "game/audio/SoundsManager.h"
#include "game/core/EventDispatcher.h"

namespace {

using flow_test::MakePhase;

// The first tests run the spawner alone, then a phase that feeds it waves, and finally the level
// that queues phases and reports their ends to the game manager. Time moves only through Run and
// Tick, so spawn times can be worked out exactly, and enemies die only when a test kills them. The
// event counters are file-scope because the listeners are plain functions that cannot capture the
// fixture.
int endWavePosts = 0;
int claimedExpPosts = 0;
void CountEndWave(engine::Component*, void*) { ++endWavePosts; }
void CountClaimedExp(engine::Component*, void*) { ++claimedExpPosts; }

class LevelPhaseTest : public flow_test::FlowSceneTest {
 protected:
  // The counters keep their values from one test to the next in the same process, so they are
  // cleared before the listeners are registered.
  void SetUp() override {
    FlowSceneTest::SetUp();
    endWavePosts = claimedExpPosts = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::END_WAVE, EventListener::FromFunction(&CountEndWave));
    EventDispatcher::Instance()->RegisterListener(EventID::Claimed_exp, EventListener::FromFunction(&CountClaimedExp));
  }
};

TEST_F(LevelPhaseTest, AWaveCallsBackAfterItsSpawnsAndTheTurnDelay) {
  std::vector<float> calledAt;
  const float start = engine.time();
  // Spawns fall at 0, 0.5 and 1.0 seconds. The last one is also followed by its half second, and
  // then comes the 2 second turn delay: 3 * 0.5 + 2 = 3.5 seconds until the callback.
  spawner->Init({EnemyType::g1, 3, TurnType::ShowOnly, StartPositonType::Ground},
                [&](TurnType) { calledAt.push_back(engine.time() - start); });
  EXPECT_EQ(SpawnedEnemies(), 1);
  Run(1.2f);
  EXPECT_EQ(SpawnedEnemies(), 3);
  Run(2.2f);
  // The clock stands at 3.4 seconds here, just short of the callback; the next step takes it to
  // 3.6.
  EXPECT_TRUE(calledAt.empty());
  Run(0.2f);
  ASSERT_EQ(calledAt.size(), 1u);
  EXPECT_NEAR(calledAt[0], 3.5f, 0.03f);

  int immediate = 0;
  // A wave without enemies skips the turn delay too and calls back before Init returns.
  spawner->Init({EnemyType::g1, 0, TurnType::ShowOnly, StartPositonType::Ground}, [&](TurnType) { ++immediate; });
  EXPECT_EQ(immediate, 1);
}

TEST_F(LevelPhaseTest, EntryGroupsFollowTheStartPositionAndUnknownTypesKeepTheTemplate) {
  // A count of 0 spawns nothing, so these calls only select the entry group and the template.
  spawner->Init({EnemyType::f1, 0, TurnType::ShowOnly, StartPositonType::Fly}, nullptr);
  EXPECT_EQ(spawner->startPos(), spawner->startPosFly.Get());
  spawner->Init({EnemyType::s4, 0, TurnType::ShowOnly, StartPositonType::Under_Ground}, nullptr);
  EXPECT_EQ(spawner->startPos(), spawner->startPosUnderGround.Get());
  // A start position of 0 is expected to end on the underground group, which is also the group the
  // call before selected.
  spawner->Init({EnemyType::g1, 0, TurnType::ShowOnly, static_cast<StartPositonType>(0)}, nullptr);
  EXPECT_EQ(spawner->startPos(), spawner->startPosUnderGround.Get());
  spawner->Init({EnemyType::g1, 0, TurnType::ShowOnly, StartPositonType::Ground}, nullptr);
  EXPECT_EQ(spawner->startPos(), spawner->startPosGround.Get());

  // The capture must exist before Init logs. The spawner has no template for b3 here, so it logs
  // the type and keeps the template of the preceding g1 call; that call therefore has to come
  // first.
  engine::LogCapture log;
  spawner->Init({EnemyType::b3, 0, TurnType::ShowOnly, StartPositonType::Ground}, nullptr);
  EXPECT_TRUE(log.Contains("ko ton tai enemy"));
  EXPECT_TRUE(log.Contains("b3"));
  ASSERT_NE(spawner->currentTemplate(), nullptr);
  EXPECT_EQ(spawner->currentTemplate()->type, EnemyType::g1);
}

TEST_F(LevelPhaseTest, AShooterWaveSwitchesToTheBossMusic) {
  spawner->Init({EnemyType::s1, 1, TurnType::ShowOnly, StartPositonType::Ground}, nullptr);
  // No time passes before this check, so the music must switch inside Init and not on a later
  // tick.
  EXPECT_TRUE(SoundsManager::Instance()->soundBGMBossRunning);
}

TEST_F(LevelPhaseTest, WavesFollowEachOtherAndThePhaseEndsOnceWhenItsEnemiesAreDead) {
  // A death before any phase runs ends nothing and leaves no debt for the first phase.
  KillEnemy();
  EXPECT_EQ(endWavePosts, 0);
  EXPECT_EQ(phase->enemyInPhase(), 0);
  std::vector<PhaseType> ends;
  phase->Init(
      MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {2, 1}), [&](PhaseType t) { ends.push_back(t); }, true);
  // The phase counts all its enemies at the start, 2 + 1 = 3, before most have spawned. One turn
  // is left in the queue because the first wave is taken out at once.
  EXPECT_EQ(phase->enemyInPhase(), 3);
  EXPECT_EQ(phase->queuedTurns(), 1);
  Run(3.1f);  // 2 spawns + 2 s: the second wave starts
  EXPECT_EQ(phase->queuedTurns(), 0);
  Run(0.5f);
  EXPECT_EQ(SpawnedEnemies(), 3);
  // Two deaths bring the count from 3 to 1, which must not end the phase; the third brings it to
  // 0. The second wave's turn delay is still running then, so the phase ends on deaths and not on
  // the wave timer.
  KillEnemies(2);
  EXPECT_TRUE(ends.empty());
  KillEnemy();
  EXPECT_EQ(ends, std::vector<PhaseType>{PhaseType::Normal});
  EXPECT_EQ(endWavePosts, 1);
  // A straggler's death after the end does not end the phase again.
  KillEnemy();
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(endWavePosts, 1);
  EXPECT_EQ(phase->enemyInPhase(), 0);
}

TEST_F(LevelPhaseTest, APhaseStartedDuringTheLastWavesTailSpawnsItsWavesWhole) {
  phase->Init(
      MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {1}), [](PhaseType) {}, true);
  // The single-enemy wave needs 0.5 + 2 = 2.5 seconds to finish, so at 0.1 its callback is still
  // pending when the next phase begins.
  Run(0.1f);
  KillEnemy();  // a strong gun ends the phase while its wave still waits out its tail
  phase->Init(
      MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {6, 1}), [](PhaseType) {}, false);
  // The old wave's tail ends while the new first wave is still coming; it must not start the
  // second wave early and cut the first one short (that phase could never end).
  Run(12.f);
  // The six new enemies come from 0.1 to 2.6 seconds, and the old callback falls due at 2.5, just
  // before the sixth. One old enemy, six and one make 8 spawns; none of the new seven is killed,
  // so all remain in the count.
  EXPECT_EQ(SpawnedEnemies(), 1 + 6 + 1);
  EXPECT_EQ(phase->enemyInPhase(), 7);
}

TEST_F(LevelPhaseTest, SceneryIsReusedForTheSameEnvironmentAndScrollsInForANewOne) {
  // The last argument is true for the first phase of a level, whose scenery starts in place around
  // the train at x = -12.5 with its start gate hidden.
  phase->Init(MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {}), nullptr, true);
  engine.Tick(0.02f);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_FLOAT_EQ(Blocks()[0]->transform()->localPosition().x, -12.5f);
  EXPECT_FALSE(Blocks()[0]->gateStart->activeSelf());

  phase->Init(MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {}), nullptr, false);
  engine.Tick(0.02f);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_FLOAT_EQ(Blocks()[0]->transform()->localPosition().x, -12.5f);
  EXPECT_FALSE(Blocks()[0]->gateStart->activeSelf());

  // A different environment leaves one block, now of the new type. It starts ahead at x = 45 with
  // its gate showing, and the gate is hidden again by the time 5.1 seconds have run.
  phase->Init(MakePhase(PhaseType::Normal, EnvironmentType::Type_2, {}), nullptr, false);
  engine.Tick(0.02f);
  ASSERT_EQ(Blocks().size(), 1u);
  EnvironmentPhase* block = Blocks()[0];
  EXPECT_EQ(block->type, EnvironmentType::Type_2);
  EXPECT_FLOAT_EQ(block->transform()->localPosition().x, 45.f);
  EXPECT_TRUE(block->gateStart->activeSelf());
  Run(5.1f);
  EXPECT_FALSE(block->gateStart->activeSelf());
}

TEST_F(LevelPhaseTest, TheGoldModeLeavesTheSceneryAlone) {
  phase->Init(MakePhase(PhaseType::Normal, EnvironmentType::Type_1, {}), nullptr, true);
  engine.Tick(0.02f);
  EnvironmentPhase* before = Blocks().at(0);
  // The mode changes only after a block exists, so there is one to compare. The next phase asks
  // for another environment, and the same block object must remain.
  DynamicValue::selectMode = TypeGameMode::gold;
  phase->Init(MakePhase(PhaseType::Normal, EnvironmentType::Type_2, {}), nullptr, false);
  engine.Tick(0.02f);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_EQ(Blocks()[0], before);
}

TEST_F(LevelPhaseTest, AStationPhaseStopsBeforeItsWavesAndContinuesOnRequest) {
  phase->Init(MakePhase(PhaseType::FixTrain, EnvironmentType::Station, {2}), nullptr, false);
  EXPECT_EQ(gm->State, GameState::FixTrain);
  EXPECT_TRUE(station->goingIn());
  // Unlike a normal phase, a station phase leaves its first wave in the queue. Nothing spawns
  // during the stop until ContinuePhase takes it.
  EXPECT_EQ(phase->queuedTurns(), 1);
  Run(3.1f);
  EXPECT_EQ(SpawnedEnemies(), 0);
  for (EnvironmentPhase* block : Blocks())
    EXPECT_FALSE(block->trainLineEnd->run);  // the scenery stopped with the train in the station
  phase->ContinuePhase();
  EXPECT_EQ(phase->queuedTurns(), 0);
  // ContinuePhase spawns the wave's first enemy before it returns; the second would need time to
  // pass.
  EXPECT_EQ(SpawnedEnemies(), 1);
  for (EnvironmentPhase* block : Blocks()) EXPECT_TRUE(block->trainLineEnd->run);
}

TEST_F(LevelPhaseTest, TheLevelQueuesItsRecordAndReportsPhaseAndLevelEnds) {
  GameData::userData.curentLevelNum = 1;
  level->InitLevel();
  EXPECT_EQ(level->gameObject()->name(), "Level_1");
  const int phases = level->queuedPhases();
  // StarFirstPhase takes one phase, so at least two are needed for the first OnEndPhase to be
  // reported with work still queued.
  ASSERT_GE(phases, 2);
  engine.Tick(0.02f);
  ASSERT_FALSE(Blocks().empty());
  // Kept only to compare addresses. The block may be gone once the first phase has started, so it
  // must not be dereferenced after that.
  EnvironmentPhase* homeCopy = Blocks()[0];

  level->StarFirstPhase();
  engine.Tick(0.02f);
  EXPECT_EQ(level->queuedPhases(), phases - 1);
  EXPECT_NE(Blocks().at(0), homeCopy);  // rebuilt, not kept

  level->OnEndPhase(PhaseType::Normal);
  EXPECT_EQ(gm->State, GameState::EndPhase);
  EXPECT_EQ(claimedExpPosts, 1);
  EXPECT_FALSE(DynamicValue::canShoot);

  while (level->queuedPhases() > 0) level->StartPhase();
  // With the queue drained and a boss phase ending, the report leads to EndLevel, where the
  // earlier one led to EndPhase.
  level->OnEndPhase(PhaseType::Boss);
  EXPECT_EQ(gm->State, GameState::EndLevel);
  EXPECT_TRUE(DynamicValue::endLevel);
}

TEST_F(LevelPhaseTest, BetweenPhaseInterstitialCadenceByLevel) {
  struct Case {
    int level;
    std::vector<int> countAfterEachEnd;  // 0 = the interstitial step ran
  };
  // The levels sit on both sides of each boundary. Up to 4 the count only grows over these four
  // ends, from 5 to 14 it returns to 0 on every second end, and from 15 it is 0 after each one.
  const Case cases[] = {
      {1, {1, 2, 3, 4}},  {4, {1, 2, 3, 4}},  {5, {1, 0, 1, 0}},
      {14, {1, 0, 1, 0}}, {15, {0, 0, 0, 0}}, {20, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GameData::userData.curentLevelNum = c.level;
    // Clears the wave count between cases. Without this the 4 left by level 4 would carry over
    // into the level 5 sequence.
    gm->RestoreValue();
    std::vector<int> seen;
    for (size_t i = 0; i < c.countAfterEachEnd.size(); ++i) {
      gm->HandleEndPhase();
      seen.push_back(gm->countWave());
    }
    EXPECT_EQ(seen, c.countAfterEachEnd) << "level " << c.level;
  }
}

}  // namespace
