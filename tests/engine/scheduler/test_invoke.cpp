// Named delayed and repeating calls: timing, cancelling, and what they survive.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scheduler/InvokeTimers.h"

using namespace engine;

namespace {

class Host : public Behaviour {
 public:
  void Update() override { updates.push_back(static_cast<int>(Engine::Current().frameCount())); }
  std::vector<int> updates;
};

class InvokeTest : public ::testing::Test {
 protected:
  // The engine is a member of the fixture and so already exists when SetUp creates objects.
  void SetUp() override {
    object = GameObject::Create("host");
    host = object->AddComponent<Host>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.25f);
  }
  // The function keeps a reference to the list, so the list must outlive each call still pending.
  std::function<void()> Record(std::vector<int>& into) {
    return [&into] { into.push_back(static_cast<int>(Engine::Current().frameCount())); };
  }

  Engine engine;
  GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(InvokeTest, FiresOnScaledTimeBeforeUpdate) {
  std::vector<int> once, zero, repeat;
  Invoke(host, "once", 0.5f, Record(once));
  Invoke(host, "zero", 0.f, Record(zero));
  InvokeRepeating(host, "repeat", 0.25f, 0.5f, Record(repeat));
  int updatesBefore = -1;
  // The value stays at -1 if the timer does not run, which tells that apart from running before
  // the first Update.
  Invoke(host, "slot", 0.f, [&] { updatesBefore = static_cast<int>(host->updates.size()); });
  Frames(6);
  EXPECT_EQ(once, (std::vector<int>{2}));
  EXPECT_EQ(zero, (std::vector<int>{1}));
  // Frames last 0.25 s: the first call comes after one frame, then one every two frames. The next
  // would be in frame 7.
  EXPECT_EQ(repeat, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(updatesBefore, 0) << "timers run before the frame's Update";
  EXPECT_FALSE(IsInvoking(host, "once"));
  EXPECT_TRUE(IsInvoking(host, "repeat"));
}

TEST_F(InvokeTest, NothingFiresAtTimeScaleZero) {
  std::vector<int> fired;
  engine.SetTimeScale(0.f);
  Invoke(host, "a", 0.f, Record(fired));
  InvokeRepeating(host, "b", 0.f, 0.25f, Record(fired));
  Frames(10);
  EXPECT_TRUE(fired.empty());
  engine.SetTimeScale(1.f);
  Frames(1);
  // A delay of zero still needs game time to move, so both wait for frame 11. The repeating call
  // fires once there and does not make up for the ten paused frames.
  EXPECT_EQ(fired, (std::vector<int>{11, 11}));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  std::vector<int> a, b;
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  std::vector<int> others;
  InvokeRepeating(host, "a", 0.f, 0.25f, Record(a));
  InvokeRepeating(host, "b", 0.f, 0.25f, Record(b));
  // Names belong to their host, so the same name on another host is a separate timer.
  InvokeRepeating(other, "a", 0.f, 0.25f, Record(others));
  Frames(1);
  CancelInvoke(host, "a");
  EXPECT_FALSE(IsInvoking(host, "a"));
  EXPECT_TRUE(IsInvoking(other, "a"));
  Frames(1);
  // Without a name, each timer of this host is cancelled, and the other host's timer runs on
  // through all four frames.
  CancelInvoke(host);
  EXPECT_FALSE(IsInvoking(host));
  Frames(2);
  EXPECT_EQ(a, (std::vector<int>{1}));
  EXPECT_EQ(b, (std::vector<int>{1, 2}));
  EXPECT_EQ(others.size(), 4u);
}

TEST_F(InvokeTest, SurvivesDeactivationAndDisablingButNotDestroy) {
  std::vector<int> fired;
  InvokeRepeating(host, "tick", 0.f, 0.25f, Record(fired));
  Frames(1);
  object->SetActive(false);
  Frames(1);
  host->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
  Destroy(object);
  // The check runs before the next tick, so the timers must be dropped by Destroy itself.
  EXPECT_FALSE(IsInvoking(host, "tick")) << "gone from the Destroy call on";
  Frames(2);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(InvokeTest, CallbackMayScheduleAndCancel) {
  std::vector<int> fired;
  // Re-arming from inside the callback is a common pattern; the new call waits its own delay.
  std::function<void()> rearm = [&] {
    fired.push_back(static_cast<int>(Engine::Current().frameCount()));
    // A call with zero delay made from a callback waits for the next frame. If it ran in the same
    // pass, all three entries would be frame 1.
    if (fired.size() < 3) Invoke(host, "again", 0.f, rearm);
  };
  Invoke(host, "again", 0.f, rearm);
  // The timer removes itself while its own callback is running, which must not disturb the pass
  // over the timers.
  InvokeRepeating(host, "self", 0.f, 0.25f, [&] { CancelInvoke(host, "self"); });
  Frames(5);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(IsInvoking(host));
}

TEST_F(InvokeTest, RejectsANonPositiveRepeatRate) {
  LogCapture log;
  int calls = 0;
  // A repeat rate of zero is refused outright: not even the first call is made, and the log names
  // the timer.
  InvokeRepeating(host, "spin", 0.f, 0.f, [&] { ++calls; });
  Invoke(nullptr, "orphan", 0.f, [&] { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("'spin'"));
  EXPECT_TRUE(log.Contains("'orphan'"));
}

}  // namespace
