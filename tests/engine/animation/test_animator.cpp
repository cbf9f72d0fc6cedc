// The Animator: triggers, transitions and the timing of clip events on the engine's clock.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationTestRig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 32;

class EventRecorder : public Behaviour {
 public:
  std::vector<std::pair<std::string, int64_t>> events;  // name, frame
  void OnAnimationEvent(std::string_view name) override {
    events.emplace_back(std::string(name), Engine::Current().frameCount());
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine.System<AnimationLibrary>().SetTable(animtest::LoadRigs());
    GameObject* go = GameObject::Create("hero");
    animator = go->AddComponent<Animator>("hero");
    recorder = go->AddComponent<EventRecorder>();
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }

  Engine engine;
  Animator* animator;
  EventRecorder* recorder;
};

// "Attack" keys OnDamaging at 0.4 s and EndAnim at 1.0 s. The trigger is set before frame 1, so
// frame 1 enters the state and an event at t fires on the first frame with (frame - 1) / 32 >= t.
TEST_F(AnimatorTest, TriggeredClipDeliversItsEventsAtTheirTimesInGameTime) {
  struct Case {
    float timeScale;
    float speed;
    int64_t damagingFrame, endFrame;  // 0 = not within 80 frames
  };
  const Case cases[] = {
      {1.f, 1.f, 14, 33},
      {0.5f, 1.f, 27, 65},  // half the game time per frame: twice the wait
      {1.f, 2.f, 8, 17},
      {0.f, 1.f, 0, 0},  // frozen
  };
  for (const Case& c : cases) {
    animator->Rebind();
    recorder->events.clear();
    engine.SetTimeScale(c.timeScale);
    animator->SetSpeed(c.speed);
    const int64_t start = engine.frameCount();
    animator->SetTrigger("Attack");
    Run(80);
    std::vector<std::pair<std::string, int64_t>> expected;
    if (c.damagingFrame) expected = {{"OnDamaging", start + c.damagingFrame}, {"EndAnim", start + c.endFrame}};
    EXPECT_EQ(recorder->events, expected) << "time scale " << c.timeScale << " speed " << c.speed;
  }
}

TEST_F(AnimatorTest, NonLoopingClipReturnsToTheDefaultStateAndLoopingClipsRepeatEvents) {
  animator->SetTrigger("Attack");
  engine.Tick(kFrame);
  EXPECT_EQ(animator->currentState(), "Attack");
  Run(32);
  EXPECT_EQ(animator->currentState(), "Idle") << "back to the default once the 1 s clip ended";

  recorder->events.clear();
  animator->SetTrigger("Walk");
  Run(1 + 32);  // enter, then 1 s of a 0.5 s loop keyed at 0.25
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[0].first, "Shaking");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.f);
}

TEST_F(AnimatorTest, DeadStateHoldsAndIgnoresLaterTriggersUntilReenabled) {
  animator->SetTrigger("Dead");
  Run(2);
  animator->SetTrigger("Walk");  // an enemy's pending walk after its death
  Run(40);
  EXPECT_EQ(animator->currentState(), "Dead");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f) << "holds its last frame";

  // Back from the pool: default state, the stale trigger gone.
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Idle");
  Run(2);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, RetriggeringTheCurrentStateRestartsIt) {
  animator->SetTrigger("Attack");
  Run(10);
  animator->SetTrigger("Attack");
  Run(1);
  EXPECT_EQ(animator->stateTime(), 0.f);
  Run(40);
  EXPECT_EQ(recorder->events.size(), 2u) << "only the restarted pass reached its events";
}

TEST_F(AnimatorTest, BoolConditionsAndBlendFloatsPickStateAndClip) {
  animator->SetBool("angry", true);
  engine.Tick(kFrame);
  EXPECT_EQ(animator->currentState(), "Walk");
  Run(3);
  EXPECT_EQ(animator->currentState(), "Walk") << "a condition that still holds does not restart the state";
  EXPECT_GT(animator->stateTime(), 0.f);

  animator->SetTrigger("Run");
  animator->SetFloat("Blend Run", -1.f);
  Run(8);  // 0.25 s into the 0.5 s backward run
  EXPECT_EQ(animator->currentClip(), "RunBack");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.4375f);
  animator->SetFloat("Blend Run", 1.f);
  engine.Tick(kFrame);
  EXPECT_EQ(animator->currentClip(), "RunForward");
  EXPECT_NEAR(animator->normalizedTime(), 0.46875f, 1e-5f) << "the pass fraction carries across motions";
}

// Transitions are only looked at again once a parameter or the state changed: each of those
// must still wake a condition that holds.
TEST_F(AnimatorTest, AHeldConditionIsTakenAfterIdleFramesAndAfterAClipReturnsToItsState) {
  Run(5);
  animator->SetBool("angry", true);
  engine.Tick(kFrame);
  EXPECT_EQ(animator->currentState(), "Walk");

  animator->SetBool("angry", false);
  animator->SetTrigger("Attack");
  Run(2);
  animator->SetBool("angry", true);  // holds, but only from Idle
  Run(5);
  EXPECT_EQ(animator->currentState(), "Attack");
  Run(40);  // the attack ends in Idle, where the condition is taken at once
  EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, EventListenerThatSwitchesStateStopsTheOldClipsEvents) {
  struct Interrupter : Behaviour {
    Animator* animator = nullptr;
    void OnAnimationEvent(std::string_view name) override {
      if (name == "OnDamaging") animator->Play("Walk");
    }
  };
  animator->gameObject()->AddComponent<Interrupter>()->animator = animator;
  animator->SetTrigger("Attack");
  engine.Tick(1.f / 3);
  Run(40);
  for (const auto& [name, frame] : recorder->events) EXPECT_NE(name, "EndAnim");
  EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedWithTheRigAndIgnored) {
  LogCapture log;
  animator->SetTrigger("Jump");
  animator->SetBool("Attack", true);  // a trigger, not a bool
  animator->Play("Fly");
  EXPECT_FALSE(animator->GetBool("nope"));
  engine.Tick(kFrame);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(log.Contains("animator 'hero' (controller 'enemy'): no trigger named 'Jump'"));
  EXPECT_TRUE(log.Contains("no state named 'Fly'"));
  EXPECT_EQ(log.count(LogLevel::Error), 4);

  auto* ghost = GameObject::Create("ghost")->AddComponent<Animator>("ghost");
  ghost->SetTrigger("Walk");
  engine.Tick(kFrame);
  EXPECT_TRUE(log.Contains("animator rig 'ghost' is not in the clip table"));
  EXPECT_TRUE(log.Contains("animator rig 'ghost' is not loaded: trigger 'Walk' ignored"));
}

}  // namespace
