// Camera shake and input helpers: trauma bounds, decay back to the exact rest pose, the area
// inducer's falloff, the swipe recogniser and the switched-off safe area.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/util/SafeArea.h"
#include "game/util/ShakeInducer.h"
#include "game/util/StressReceiver.h"
#include "game/util/SwipeDetector.h"

namespace {

// Checks trauma and its effect on a camera's transform, the stress one source spreads over several
// receivers, swipe reports as letters in a log, and a component that removes itself. Every test
// that creates objects builds its own Engine first. Trauma fades only through Tick, so values read
// straight after InduceStress or StartShake are undecayed, and the settling checks tick past the
// full decay first.
TEST(StressReceiverTest, TraumaIsClampedAndDecaysToTheExactRestPose) {
  engine::Engine engine;
  auto* cam = engine::GameObject::Create("camera");
  const engine::Vector3 rest{1.f, 2.f, -10.f};
  cam->transform()->SetLocalPosition(rest);
  auto* receiver = cam->AddComponent<StressReceiver>();
  receiver->InduceStress(0.7f);
  // 0.7 + 0.7 would be 1.4, so the expected 1 shows the upper bound; the -3 below shows the lower
  // one.
  receiver->InduceStress(0.7f);
  EXPECT_FLOAT_EQ(receiver->trauma(), 1.f);
  receiver->InduceStress(-3.f);
  EXPECT_FLOAT_EQ(receiver->trauma(), 0.f);

  receiver->InduceStress(1.f);
  bool moved = false;
  // 25 ticks of 0.02 s make 0.5 s, when full trauma must still be fading. The flag gathers over
  // all ticks because a single one may pass close to the rest pose.
  for (int i = 0; i < 25; ++i) {
    engine.Tick(0.02f);
    moved = moved || glm::distance(cam->transform()->localPosition(), rest) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(receiver->trauma(), 0.f);
  for (int i = 0; i < 30; ++i) engine.Tick(0.02f);  // past one second of game time
  EXPECT_FLOAT_EQ(receiver->trauma(), 0.f);
  const engine::Vector3 p = cam->transform()->localPosition();
  EXPECT_NEAR(p.x, rest.x, 1e-5f);
  EXPECT_NEAR(p.y, rest.y, 1e-5f);
  EXPECT_NEAR(p.z, rest.z, 1e-5f);
  const engine::Vector3 e = cam->transform()->localEulerAngles();
  // The remainder folds an angle to its distance from the nearest full turn, so 359.9999 counts as
  // -0.0001 and not as a large tilt.
  EXPECT_NEAR(std::fabs(std::remainder(e.x, 360.f)), 0.f, 1e-3f);
  EXPECT_NEAR(std::fabs(std::remainder(e.z, 360.f)), 0.f, 1e-3f);
}

TEST(StressReceiverTest, NoiseIsSmoothDeterministicAndInRange) {
  float previous = StressReceiver::Noise(1, 1.f, 0.f);
  for (int i = 1; i < 2000; ++i) {
    const float y = i * 0.01f;
    const float n = StressReceiver::Noise(1, 1.f, y);
    ASSERT_GE(n, 0.f);
    ASSERT_LE(n, 1.f);
    EXPECT_LT(std::fabs(n - previous), 0.05f) << "jump at " << y;
    previous = n;
  }
  EXPECT_EQ(StressReceiver::Noise(3, 3.f, 12.34f), StressReceiver::Noise(3, 3.f, 12.34f));
  EXPECT_NE(StressReceiver::Noise(0, 0.f, 12.34f), StressReceiver::Noise(4, 0.f, 12.34f));
}

TEST(ShakeInducerTest, StressFallsOffWithDistanceAndStopsAtRange) {
  engine::Engine engine;
  auto* inducer = engine::GameObject::Create("bomb")->AddComponent<ShakeInducer>();
  auto place = [](float x) {
    auto* go = engine::GameObject::Create("cam");
    go->transform()->SetPosition({x, 0.f, 0.f});
    return go->AddComponent<StressReceiver>();
  };
  // The receivers must exist before StartShake, which is not handed them.
  StressReceiver* atZero = place(0.f);
  StressReceiver* half = place(22.5f);
  StressReceiver* atRange = place(45.f);
  StressReceiver* beyond = place(46.f);
  inducer->StartShake();
  EXPECT_FLOAT_EQ(atZero->trauma(), 0.6f);
  // Falloff is one minus the squared share of the range: 22.5 / 45 = 0.5, and 1 - 0.25 = 0.75 of
  // the full 0.6.
  EXPECT_FLOAT_EQ(half->trauma(), 0.75f * 0.6f);
  EXPECT_FLOAT_EQ(atRange->trauma(), 0.f);
  EXPECT_FLOAT_EQ(beyond->trauma(), 0.f);
  inducer->StartShake();
  EXPECT_FLOAT_EQ(atZero->trauma(), 1.f);
}

struct SwipeLog : ICanSwipe {
  std::string seen;
  void SwipeUp() override { seen += 'U'; }
  void SwipeDown() override { seen += 'D'; }
  void SwipeLeft() override { seen += 'L'; }
  void SwipeRight() override { seen += 'R'; }
};

TEST(SwipeDetectorTest, ReportsTheDominantDirectionPastTheThreshold) {
  engine::Engine engine;
  auto* swipe = engine::GameObject::Create("swipe")->AddComponent<SwipeDetector>();
  SwipeLog log;
  swipe->Init(&log);
  struct Case {
    engine::Vector2 from, to;
    const char* expected;
  };
  // Up is positive y. One unit more on x decides {30, 29}, a tie at {25, 25} reports nothing, and
  // 20 units are still too short.
  const Case cases[] = {
      {{0, 0}, {0, 30}, "U"},  {{0, 0}, {5, -30}, "D"}, {{0, 0}, {-30, 5}, "L"},
      {{0, 0}, {30, 29}, "R"}, {{0, 0}, {20, 0}, ""},   {{0, 0}, {25, 25}, ""},
  };
  for (const Case& c : cases) {
    log.seen.clear();
    swipe->Began(c.from);
    swipe->Ended(c.to);
    EXPECT_EQ(log.seen, c.expected) << c.to.x << "," << c.to.y;
  }
  // While moving, a report moves the start point, so one long drag reports in steps.
  log.seen.clear();
  // 25 reports and becomes the new start, 40 is only 15 further, and 50 is 25 further and reports
  // again. With a fixed start the log would read UUU.
  swipe->Began({0, 0});
  swipe->Moved({0, 25});
  swipe->Moved({0, 40});
  swipe->Moved({0, 50});
  EXPECT_EQ(log.seen, "UU");
  swipe->detectSwipeOnlyAfterRelease = true;
  log.seen.clear();
  swipe->Began({0, 0});
  swipe->Moved({0, 100});
  EXPECT_EQ(log.seen, "");
  swipe->Ended({0, 100});
  EXPECT_EQ(log.seen, "U");
}

TEST(SwipeDetectorTest, WithoutAListenerNothingIsReported) {
  engine::Engine engine;
  auto* swipe = engine::GameObject::Create("swipe")->AddComponent<SwipeDetector>();
  swipe->Began({0, 0});
  swipe->Ended({0, 100});
  // The two stored points must meet even when there is nobody to tell.
  EXPECT_EQ(swipe->fingerUp, swipe->fingerDown);
}

TEST(SafeAreaTest, RemovesItselfWhenEnabled) {
  engine::Engine engine;
  auto* go = engine::GameObject::Create("panel");
  // A Ref tests false once its component is gone, which a raw pointer cannot tell.
  engine::Ref<SafeArea> area = go->AddComponent<SafeArea>();
  engine.Tick(0.02f);
  EXPECT_FALSE(area);
  EXPECT_TRUE(go->activeSelf());
}

}  // namespace
