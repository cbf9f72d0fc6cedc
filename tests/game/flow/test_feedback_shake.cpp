// Camera shake as the window sees it: stress on the play scene's camera moves the picture by a
// visible amount (the window draws through the camera's projection) and the picture settles
// back exactly once the trauma is spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RoadScene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/util/StressReceiver.h"

namespace {

class FeedbackShakeTest : public flow_test::RoadTest {};

// How far, as a share of the view's height, a world point jumps at its worst while `stress` shakes.
float WorstJump(engine::Camera* cam, StressReceiver* receiver, const engine::Vector3& point, float stress,
                engine::Engine& engine) {
  const engine::Vector3 rest = cam->Projection().WorldToViewportPoint(point);
  receiver->InduceStress(stress);
  float worst = 0.f;
  for (int i = 0; i < 30; ++i) {
    engine.Tick(1.f / 60.f);
    const engine::Vector3 now = cam->Projection().WorldToViewportPoint(point);
    worst = std::max(worst, std::hypot((now.x - rest.x) * cam->aspect(), now.y - rest.y));
  }
  return worst;
}

TEST_F(FeedbackShakeTest, StressMovesTheDrawnPictureVisiblyAndItSettlesBack) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto* receiver = cam->gameObject()->GetComponent<StressReceiver>();
  ASSERT_NE(receiver, nullptr);
  const engine::Vector3 train = gm->trainBase.Get()->transform()->position();
  const engine::Vector3 rest = cam->Projection().WorldToViewportPoint(train);

  // A boss's blow on the train (0.3) and the atomic bomb (1.0): a player must see both.
  const float boss = WorstJump(cam, receiver, train, 0.3f, engine);
  for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);
  const float bomb = WorstJump(cam, receiver, train, 1.f, engine);
  EXPECT_GT(boss, 0.01f);  // above 1 % of the height: ten pixels on a 1080-line window
  EXPECT_GT(bomb, 0.03f);
  EXPECT_GT(bomb, boss);

  for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);
  EXPECT_FLOAT_EQ(receiver->trauma(), 0.f);
  const engine::Vector3 settled = cam->Projection().WorldToViewportPoint(train);
  EXPECT_NEAR(settled.x, rest.x, 1e-4f);
  EXPECT_NEAR(settled.y, rest.y, 1e-4f);
}

}  // namespace
