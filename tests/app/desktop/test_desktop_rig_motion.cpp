// The rigs' animations as the window draws them, in the shipped play scene: a walking enemy is
// drawn part by part from the art set and its parts move between frames as its walk plays; the
// train's wheels turn while it drives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "app/desktop/ArtLibrary.h"
#include "app/desktop/WorldView.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/flow/RoadScene.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/ui/shell/MainMenu.h"

namespace desktop {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class RigMotionTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    art_ = std::make_unique<ArtLibrary>(window_.painter(), std::string(RW_CONTENT_DIR) + "/art");
    world_ = std::make_unique<WorldView>(window_.text());
    world_->SetArt(art_.get());
  }

  // One frame of the window's world pass; the parts drawn as their own pictures.
  int Draw() {
    window_.painter().Clear({0, 0, 0, 1});
    EXPECT_TRUE(world_->Draw(engine, window_.painter(), window_.fit()));
    return world_->stats().parts;
  }

  // The level's waves send the kinds of enemy they name, not the flow tests' stand-ins.
  void UseTheRealEnemies() {
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      tpl.prefab = std::string(EnemyPrefabName(tpl.type));
  }

  void StartFighting() {
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }

  testing::OffscreenWindow window_{kWidth, kHeight};
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<WorldView> world_;
};

engine::Animator* WalkingEnemy(engine::Engine& engine) {
  std::vector<EnemyBase*> enemies;
  engine.FindObjectsOfType(enemies);
  for (EnemyBase* e : enemies)
    if (auto* a = e->gameObject()->GetComponent<engine::Animator>(); a && a->IsInState("Walk")) return a;
  return nullptr;
}

TEST_F(RigMotionTest, AWalkingEnemyIsDrawnInPartsThatMoveBetweenFrames) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  UseTheRealEnemies();
  StartFighting();
  engine::Animator* walker = nullptr;
  ASSERT_GE(TickUntil([&] { return (walker = WalkingEnemy(engine)) != nullptr; }, 20.f), 0.f);
  ASSERT_EQ(walker->rigName(), "g1");
  engine::Skeleton* skeleton = walker->skeleton();
  ASSERT_NE(skeleton, nullptr);
  const int leg = skeleton->data()->FindBoneIndex("leg_front");
  const int body = skeleton->data()->FindBoneIndex("body");
  ASSERT_GE(leg, 0);
  ASSERT_GE(body, 0);

  // Over one walk cycle the front leg swings both ways and the body bobs.
  float lowestLeg = 360.f, highestLeg = -360.f, lowestBody = 1e9f, highestBody = -1e9f;
  int fewestParts = 1 << 30;
  for (int frame = 0; frame < 40 && walker->IsInState("Walk"); ++frame) {
    engine.Tick(0.02f);
    fewestParts = std::min(fewestParts, Draw());
    const engine::Affine2& legWorld = skeleton->bones()[static_cast<size_t>(leg)].world;
    const float legAngle = std::atan2(legWorld.c, legWorld.a) * engine::Mathf::Rad2Deg;
    lowestLeg = std::min(lowestLeg, legAngle);
    highestLeg = std::max(highestLeg, legAngle);
    const float bodyY = skeleton->bones()[static_cast<size_t>(body)].world.ty;
    lowestBody = std::min(lowestBody, bodyY);
    highestBody = std::max(highestBody, bodyY);
  }
  EXPECT_GE(fewestParts, 7) << "the walking enemy's parts were not drawn";
  EXPECT_GT(highestLeg - lowestLeg, 30.f);
  EXPECT_GT(highestBody - lowestBody, 0.02f);
  EXPECT_EQ(art_->errorCount(), 0);
}

float Degrees(const engine::Affine2& world) { return std::atan2(world.c, world.a) * engine::Mathf::Rad2Deg; }

TEST_F(RigMotionTest, TheTrainsWheelsTurnWhileItDrives) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  TrainBase* train = gm->trainBase.Get();
  ASSERT_NE(train, nullptr);
  engine::Animator* drive = train->animator.Get();
  ASSERT_NE(drive, nullptr);
  StartFighting();
  ASSERT_GE(TickUntil([&] { return drive->IsInState("Run"); }, 20.f), 0.f);
  engine::Skeleton& skeleton = train->skeleton.Get()->skeleton();
  const int wheel = skeleton.data()->FindBoneIndex("wheel_1");
  ASSERT_GE(wheel, 0);

  // A wheel turns once every half second: a fiftieth of a second turns it by about 14 degrees.
  int turns = 0;
  Draw();
  float last = Degrees(skeleton.bones()[static_cast<size_t>(wheel)].world);
  for (int frame = 0; frame < 10 && drive->IsInState("Run"); ++frame) {
    engine.Tick(0.02f);
    EXPECT_GE(Draw(), 7) << "the wheels were not drawn as parts";
    const float now = Degrees(skeleton.bones()[static_cast<size_t>(wheel)].world);
    float step = std::fabs(now - last);
    step = std::min(step, 360.f - step);
    if (step > 5.f) ++turns;
    last = now;
  }
  EXPECT_GE(turns, 8);
}

}  // namespace
}  // namespace desktop
