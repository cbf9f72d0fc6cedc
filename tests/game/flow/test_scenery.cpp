// Scrolling scenery, the station and its gates, scenery blocks: where pieces stop and what they
// report, driven by fixed physics steps.

#include <gtest/gtest.h>

#include "FlowTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/core/BackGroundStation.h"
#include "game/core/Background.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/Gate.h"
#include "game/core/TrainStation.h"

namespace {

// Drives single Background pieces by hand-set fields, so a test can work out where a piece rests
// from its speed and the step length.
class SceneryTest : public flow_test::FlowTest {
 protected:
  // The y and z of 1 and 2 are arbitrary non-zero values, so a test can tell that a jump back to
  // the start changes x alone.
  Background* MakePiece(float x, bool loop) {
    auto* go = engine::GameObject::Create("piece");
    go->transform()->SetPosition({x, 1.f, 2.f});
    auto* bg = go->AddComponent<Background>();
    bg->speed = 10.f;  // 0.2 units per fixed step
    bg->Xend = -10.f;
    bg->Xstart = 30.f;
    bg->isLoop = loop;
    return bg;
  }
};

// One step of 0.2 takes the piece from -9.9 to -10.1, past Xend at -10, and the jump to Xstart
// happens before that step ends. The next step then moves on from 30 to 29.8, and the end callback
// stays silent because a loop has no end.
TEST_F(SceneryTest, LoopingPieceJumpsBackToStartInTheSameStepAndKeepsGoing) {
  Background* bg = MakePiece(-9.9f, true);
  int ends = 0;
  bg->actionMoveEnd = [&] { ++ends; };
  // The tick with no time lets the new object settle before run is set. Enabling a piece clears
  // run, so setting it too early could lose it.
  engine.Tick(0.f);
  bg->run = true;
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(bg->transform()->position().x, 30.f);
  EXPECT_FLOAT_EQ(bg->transform()->position().y, 1.f);
  EXPECT_FLOAT_EQ(bg->transform()->position().z, 2.f);
  EXPECT_TRUE(bg->run);
  engine.Tick(0.02f);
  EXPECT_NEAR(bg->transform()->position().x, 29.8f, 1e-4f);
  EXPECT_EQ(ends, 0);
}

// The run lasts about ten steps although the first one already passes the end. The spare steps
// show that the piece stays put and that the callback does not fire again.
TEST_F(SceneryTest, OneShotPieceStopsPastItsEndAndReportsOnce) {
  Background* bg = MakePiece(-9.9f, false);
  int ends = 0;
  bg->actionMoveEnd = [&] { ++ends; };
  engine.Tick(0.f);
  bg->run = true;
  Run(0.2f);
  EXPECT_FALSE(bg->run);
  EXPECT_EQ(ends, 1);
  // It rests beyond the end point by at most one step, never clamped.
  EXPECT_NEAR(bg->transform()->position().x, -10.1f, 1e-4f);
}

// With goIn set, Xstation decides the stop and isLoop is ignored. From 5 the steps give 4.8, 4.6,
// 4.4, 4.2 and then about 4.0, where float rounding decides whether the piece counts as past 4 or
// takes one more step to 3.8. The two bounds accept both outcomes.
TEST_F(SceneryTest, DrivingInStopsAtTheStationEvenWhenLooping) {
  Background* bg = MakePiece(5.f, true);
  bg->goIn = true;
  bg->Xstation = 4.f;
  int ends = 0;
  bg->actionMoveEnd = [&] { ++ends; };
  engine.Tick(0.f);
  bg->run = true;
  Run(0.2f);
  EXPECT_FALSE(bg->run);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(bg->transform()->position().x, 4.f);
  EXPECT_GT(bg->transform()->position().x, 3.79f);
}

TEST_F(SceneryTest, EnablingAPieceClearsRunAndTheBusStartsIt) {
  Background* bg = MakePiece(0.f, true);
  bg->run = true;
  engine.Tick(0.f);  // OnEnable ran in the build of the object
  bg->gameObject()->SetActive(false);
  // Set while the object is inactive, so the false read after SetActive(true) can come only from
  // the enabling itself.
  bg->run = true;
  bg->gameObject()->SetActive(true);
  EXPECT_FALSE(bg->run);
  EventDispatcher::Instance()->PostEvent(EventID::RUN_BACKGROUND, engine::Ref<engine::Component>(bg));
  EXPECT_TRUE(bg->run);
}

class StationTest : public flow_test::FlowTest {
 protected:
  // The station is switched off before the component is added and switched on after its fields are
  // filled in, because enabling places it at Xstation. If it were enabled earlier, it would read
  // stop values that are not set yet.
  void SetUp() override {
    FlowTest::SetUp();
    auto* go = engine::GameObject::Create("station");
    auto* g1 = engine::GameObject::Create("gate1", go->transform())->AddComponent<engine::Animator>("gate");
    auto* g2 = engine::GameObject::Create("gate2", go->transform())->AddComponent<engine::Animator>("gate");
    go->SetActive(false);
    station = go->AddComponent<TrainStation>();
    station->gate1 = g1;
    station->gate2 = g2;
    station->speed = 20.f;
    station->Xstation = 0.f;
    station->Xstart = 40.f;
    station->Xend = -40.f;
    // The x of 7 differs from Xstation on purpose. Enabling must replace it with 0 while y stays
    // at 3.
    go->transform()->SetPosition({7.f, 3.f, 0.f});
    go->SetActive(true);
  }
  TrainStation* station = nullptr;
};

TEST_F(StationTest, RestsAtTheStopWhenEnabled) {
  EXPECT_FLOAT_EQ(station->transform()->position().x, 0.f);
  EXPECT_FLOAT_EQ(station->transform()->position().y, 3.f);
  EXPECT_FALSE(station->run);
}

// The gate delay is 0.8 s, bracketed by checks at 0.78 s and 0.82 s. The drive of 40 units at 20
// units per second then takes about 2 s, so 2.2 s leaves room for the last step past -40.
TEST_F(StationTest, GoOutWaitsForTheGateThenDrivesToTheEnd) {
  int stops = 0;
  station->isMoveEnd = [&] { ++stops; };
  station->GoOutStage();
  Run(0.78f);
  EXPECT_FALSE(station->run);
  Run(0.04f);
  EXPECT_TRUE(station->run);
  EXPECT_TRUE(station->goingOut());
  Run(2.2f);
  EXPECT_FALSE(station->run);
  EXPECT_EQ(stops, 1);
  EXPECT_LT(station->transform()->position().x, -40.f);
}

// The drive in starts from Xstart at 40, wherever the drive out had got to. It takes about 2 s,
// and the piece may overshoot the stop by one step of 20 x 0.02 = 0.4, hence the lower bound of
// -0.41.
TEST_F(StationTest, GoInDuringADriveOutRestartsFromTheStartAndStopsAtTheStation) {
  station->GoOut();
  Run(0.5f);
  station->GoInStage();
  EXPECT_FLOAT_EQ(station->transform()->position().x, 40.f);
  EXPECT_TRUE(station->goingIn());
  Run(2.1f);
  EXPECT_FALSE(station->run);
  EXPECT_LE(station->transform()->position().x, 0.f);
  EXPECT_GT(station->transform()->position().x, -0.41f);
}

// Five frames of 0.2 bring the piece to about -1, which does not yet count as past Xend. The sixth
// stops it at -1.2, and the remaining frames of the loop must not move it or report again.
TEST(BackGroundStationTest, MovesOncePerFrameAndStopsAtItsEnd) {
  engine::Engine engine;
  auto* go = engine::GameObject::Create("bgs");
  auto* piece = go->AddComponent<BackGroundStation>();
  piece->speed = 10.f;
  piece->Xend = -1.f;
  engine.Tick(0.f);
  piece->GoOut();
  int stops = 0;
  piece->isMoveEnd = [&] { ++stops; };
  for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
  EXPECT_FALSE(piece->run);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(go->transform()->position().x, -1.2f, 1e-4f);
}

TEST_F(SceneryTest, BlockPlacementAndGateTimer) {
  auto* root = engine::GameObject::Create("block");
  auto* gate = engine::GameObject::Create("gate", root->transform());
  auto* block = root->AddComponent<EnvironmentPhase>();
  block->gateStart = gate;
  block->xStart = 45.f;
  engine.Tick(0.f);

  block->SetPos();
  EXPECT_TRUE(gate->activeSelf());
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 45.f);
  // SetPos starts a five-second gate timer. The gate is still up at 4.9 s and gone at 5.1 s.
  Run(4.9f);
  EXPECT_TRUE(gate->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(gate->activeSelf());

  // Shown again by hand so that the hiding in SetPosFirstPhase can be seen. That call hides the
  // gate at once, without the timer, and uses -12.5 instead of xStart.
  gate->SetActive(true);
  block->SetPosFirstPhase();
  EXPECT_FALSE(gate->activeSelf());
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, -12.5f);
}

// The one-shot track ends at -0.1 and reports it to the block, which then stops the hills as well,
// though they have not reached an end of their own.
TEST_F(SceneryTest, BlockStopsAllItsPiecesWhenItsTrackRunsOut) {
  auto* root = engine::GameObject::Create("block");
  auto* env = engine::GameObject::Create("env", root->transform());
  auto* block = root->AddComponent<EnvironmentPhase>();
  block->enviroment = env;
  Background* hills = engine::GameObject::Create("hills", env->transform())->AddComponent<Background>();
  Background* track = engine::GameObject::Create("track", env->transform())->AddComponent<Background>();
  track->isLoop = false;
  track->Xend = -0.1f;
  block->trainLineEnd = track;
  root->SetActive(false);
  root->SetActive(true);  // subscribes to the track now that it is set
  engine.Tick(0.f);
  block->SetRun(true);
  EXPECT_TRUE(hills->run);
  Run(0.1f);
  EXPECT_FALSE(track->run);
  EXPECT_FALSE(hills->run);
}

TEST_F(SceneryTest, AGateOpensForThePlayerOnlyAndClosesBehindIt) {
  std::string error;
  // Loads the content's layer table so that the name "player" resolves to the layer the gate looks
  // for. The table is shared by the whole process, so the test puts the built-in one back at its
  // end.
  ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
  auto* go = engine::GameObject::Create("gate");
  go->AddComponent<engine::Animator>("gate");
  auto* gate = go->AddComponent<Gate>();
  auto* train = engine::GameObject::Create("train");
  train->SetLayer(engine::LayerMask::NameToLayer("player"));
  auto* body = train->AddComponent<engine::BoxCollider>();
  auto* other = engine::GameObject::Create("enemy")->AddComponent<engine::BoxCollider>();
  engine.Tick(0.02f);
  ASSERT_TRUE(gate->animator);
  // The trigger handlers are called directly, so no overlap has to be simulated. The tick after
  // each call lets the animator take up the new state before it is read.
  gate->OnTriggerEnter(other);
  engine.Tick(0.02f);
  EXPECT_EQ(gate->animator->currentState(), "Closed");
  gate->OnTriggerEnter(body);
  engine.Tick(0.02f);
  EXPECT_EQ(gate->animator->currentState(), "Open");
  gate->OnTriggerExit(body);
  engine.Tick(0.02f);
  // "Close" is the state entered when the player leaves, not the resting "Closed" state seen at
  // the start.
  EXPECT_EQ(gate->animator->currentState(), "Close");
  engine::LayerMask::ResetToBuiltIn();
}

}  // namespace
