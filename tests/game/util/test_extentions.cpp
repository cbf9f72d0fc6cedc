// Delayed calls, number and timer texts, keys, shuffling and enumerator parsing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/EventID.h"
#include "game/data/RecordEnumNames.h"
#include "game/util/DebugCustom.h"
#include "game/util/Extentions.h"

namespace {

class Host : public engine::Behaviour {};

class DelayedCallTest : public ::testing::Test {
 protected:
  Host* MakeHost() { return engine::GameObject::Create("host")->AddComponent<Host>(); }
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  engine::Engine engine;
};

TEST_F(DelayedCallTest, FiresOnceAfterScaledTime) {
  int fired = 0;
  Extentions::StartDelayAction(MakeHost(), 0.5f, [&] { ++fired; });
  Run(4);
  EXPECT_EQ(fired, 0);
  Run(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCallTest, NeverFiresWhenTheHostGoesAwayFirst) {
  int fired = 0;
  Host* deactivated = MakeHost();
  Host* destroyed = MakeHost();
  Extentions::StartDelayAction(deactivated, 0.3f, [&] { ++fired; });
  Extentions::StartDelayActionRealTime(destroyed, 0.3f, [&] { ++fired; });
  Run(1);
  deactivated->gameObject()->SetActive(false);
  engine::Destroy(destroyed->gameObject());
  Run(10);
  deactivated->gameObject()->SetActive(true);
  Run(10);
  EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCallTest, RealTimeFiresWhilePausedAndScaledDoesNot) {
  int scaled = 0, real = 0;
  Host* host = MakeHost();
  engine.SetTimeScale(0.f);
  Extentions::StartDelayAction(host, 0.2f, [&] { ++scaled; });
  Extentions::StartDelayActionRealTime(host, 0.2f, [&] { ++real; });
  Run(10);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(DelayedCallTest, EndOfFrameRunsInTheSameFrame) {
  class Caller : public engine::Behaviour {
   public:
    std::vector<std::string>* log = nullptr;
    bool armed = false;
    void Update() override {
      if (!armed) return;
      armed = false;
      Extentions::StartActionEndOfFrame(this, [this] { log->push_back("end of frame"); });
    }
    void LateUpdate() override { log->push_back("late update"); }
  };
  std::vector<std::string> log;
  Caller* caller = engine::GameObject::Create("caller")->AddComponent<Caller>();
  caller->log = &log;
  caller->armed = true;
  engine.Tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST(Extentions, ToShortString) {
  const std::pair<int64_t, const char*> rows[] = {{0, "0"},
                                                  {999, "999"},
                                                  {1000, "1,000"},
                                                  {999'999, "999,999"},
                                                  {-1234, "-1,234"},
                                                  {1'000'000, "1M"},
                                                  {2'000'000, "2M"},
                                                  {2'009'999, "2M"},
                                                  {2'010'000, "2.01M"},
                                                  {2'500'000, "2.50M"},
                                                  {999'999'999, "1000.00M"},
                                                  {1'000'000'000, "1.00B"},
                                                  {12'345'678'901, "12.35B"}};
  for (auto [num, text] : rows) EXPECT_EQ(Extentions::ToShortString(num), text) << num;
  EXPECT_EQ(Extentions::ToShortString(2'500'000), "2.50M") << "32-bit overload";
  EXPECT_EQ(Extentions::ToShortString(1999.9f), "1,999") << "floats truncate";
  EXPECT_EQ(Extentions::ToShortString(-0.5f), "0");
}

TEST(Extentions, GetFormattedTimerShort) {
  using namespace std::chrono;
  EXPECT_EQ(Extentions::GetFormattedTimerShort(days(1) + hours(2) + minutes(3) + seconds(4)), "26:03:04");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(seconds(0)), "00:00:00");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(milliseconds(59'999)), "00:00:59");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(hours(123) + seconds(5)), "123:00:05");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(-seconds(65)), "00:-01:-05");
}

TEST(Extentions, DictKeysAndStrings) {
  EXPECT_EQ(Extentions::ToDictKey(12), "k12");
  EXPECT_EQ(Extentions::DictKeyToInt("k12"), 12);
  EXPECT_EQ(Extentions::DictKeyToInt("x-3"), -3);
  EXPECT_EQ(Extentions::DictKeyToInt("k"), std::nullopt);
  EXPECT_EQ(Extentions::DictKeyToInt("k1a"), std::nullopt);
  EXPECT_TRUE(Extentions::NotEquals("a", "b"));
  EXPECT_FALSE(Extentions::NotEquals("a", "a"));
}

TEST(Extentions, PositionHelpers) {
  engine::Engine engine;
  engine::Transform* looker = engine::GameObject::Create("looker")->transform();
  engine::Transform* target = engine::GameObject::Create("target")->transform();
  looker->SetPosition({1, 2, 3});
  target->SetPosition({4, 5, 6});
  EXPECT_EQ(Extentions::GetLookHorizontalPosition(looker, target), engine::Vector3(4, 2, 6));
  EXPECT_EQ(Extentions::GetWorldPosition(target), engine::Vector3(8, 10, 12));
}

// Replays a fixed byte sequence.
struct Bytes {
  std::vector<uint8_t> values;
  size_t next = 0;
  int drawn = 0;
  uint8_t operator()() {
    ++drawn;
    return values[next++ % values.size()];
  }
};

TEST(Extentions, ShuffleFollowsTheByteSource) {
  // n = 3: bytes below 3 x 85 = 255 are accepted; 255 is rejected. k = 7 % 3 = 1 -> swap(1, 2);
  // n = 2: k = 4 % 2 = 0 -> swap(0, 1).
  Bytes bytes{{255, 7, 4}};
  std::vector<int> list{10, 20, 30};
  std::vector<int>& result = Extentions::Shuffle(list, std::ref(bytes));
  EXPECT_EQ(&result, &list);
  EXPECT_EQ(list, (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(bytes.drawn, 3);
}

TEST(Extentions, ShuffleKeepsTheElementsOfAnyLength) {
  for (size_t length : {0u, 1u, 2u, 255u, 256u, 1000u}) {
    std::vector<int> list(length);
    std::iota(list.begin(), list.end(), 0);
    Extentions::Shuffle(list);  // lists past 255 entries must not hang
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(length);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected) << length;
  }
}

TEST(Extentions, ToEnumIgnoresCase) {
  EXPECT_EQ(Extentions::ToEnum<GunType>("type_2"), GunType::Type_2);
  EXPECT_EQ(Extentions::ToEnum<EventID>(" change_coin "), EventID::CHANGE_COIN);
  EXPECT_EQ(Extentions::ToEnum<EventID>("Claimed_Exp"), EventID::Claimed_exp);
  EXPECT_EQ(Extentions::ToEnum<SupportType>("3"), SupportType::Main);
  EXPECT_EQ(Extentions::ToEnum<SupportType>("4"), std::nullopt);
  EXPECT_EQ(Extentions::ToEnum<GunType>("Type_9"), std::nullopt);
  EXPECT_EQ(Extentions::ToEnum<GunType>(""), std::nullopt);
}

TEST(DebugCustom, LogsAreSilentAndAssertsRaise) {
  engine::LogCapture log;
  DebugCustom::Log("hello");
  DebugCustom::LogFormat("{0}", 1);
  DebugCustom::LogError(42);
  DebugCustom::LogWarning("careful");
  EXPECT_TRUE(log.entries().empty());

  EXPECT_NO_THROW(DebugCustom::Assert(true, "never"));
  EXPECT_THROW(DebugCustom::Assert(false), std::runtime_error);
  try {
    DebugCustom::Assert(false, "event {} missing", "END_WAVE");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "event END_WAVE missing");
  }
}

}  // namespace
