// Path tweens: constant speed along a Catmull-Rom curve and the waypoint reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Long updates on purpose: lift the engine's cap on one frame's time.
EngineSettings LongFrames() {
  EngineSettings s;
  // The longest tick in these tests is 0.5 s, so a cap of 1 s lets each one through whole.
  s.maximumDeltaTime = 1.f;
  return s;
}

struct Report {
  std::vector<float> xs;
  std::vector<std::vector<int>> waypointsPerUpdate;
  // Stays -1 if OnComplete never runs, or if it runs in an update that has reported no waypoint
  // yet.
  int completeAfterWaypoint = -1;
};

// Runs a 3 s linear-ease Catmull-Rom path through x = 0, 10, 20, 30 in 0.45 s updates.
Report RunPath(float startX) {
  Engine engine(LongFrames());
  Transform* t = GameObject::Create("plane")->transform();
  t->SetPosition(Vector3(startX, 0.f, 0.f));
  Report r;
  std::vector<int> fired;
  // The callbacks write to locals by reference, so all the ticking has to happen before this
  // function returns.
  Tweens::Path(t, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, 3.f, PathType::CatmullRom)
      .SetEase(Ease::Linear)
      .OnWaypointChange([&](int i) { fired.push_back(i); })
      .OnComplete([&] { r.completeAfterWaypoint = fired.empty() ? -1 : fired.back(); });
  // Six updates reach 2.7 s and the seventh overshoots to 3.15 s, so the path ends inside the last
  // one.
  for (int i = 0; i < 7; ++i) {
    engine.Tick(0.45f);
    r.xs.push_back(t->position().x);
    r.waypointsPerUpdate.push_back(fired);
    // Emptied after each copy, so an entry holds only the waypoints of its own update.
    fired.clear();
  }
  return r;
}

TEST(PathTest, StartingOnTheFirstWaypoint) {
  Report r = RunPath(0.f);
  // 30 units in 3 s is 10 units a second, or 4.5 per update, until the last one is cut off at the
  // end of the path.
  const std::vector<float> xs = {4.5f, 9.f, 13.5f, 18.f, 22.5f, 27.f, 30.f};
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(r.xs[i], xs[i], 0.05f) << "update " << i + 1;
  EXPECT_EQ(r.xs.back(), 30.f);
  // Waypoint 0 is reported by the first update although the object already stands on it. Waypoint
  // 1, at x = 10, falls in the third, which goes from 9 to 13.5.
  EXPECT_EQ(r.waypointsPerUpdate, (std::vector<std::vector<int>>{{0}, {}, {1}, {}, {2}, {}, {3}}));
  EXPECT_EQ(r.completeAfterWaypoint, 3) << "the last waypoint is reported before OnComplete";
}

TEST(PathTest, StartingOffThePathInsertsTheStart) {
  // (-10,0,0) becomes waypoint 0, so the given points are reported one index up; L = 40.
  Report r = RunPath(-10.f);
  // One update is 0.45 / 3 = 0.15 of the time, so x = -4; four updates are 0.6 of it, so x = 14.
  EXPECT_NEAR(r.xs[0], -10.f + 40.f * 0.15f, 0.05f);
  EXPECT_NEAR(r.xs[3], -10.f + 40.f * 0.6f, 0.05f);
  std::vector<int> all;
  // Joined in order of arrival, so a waypoint that is missing, repeated or out of turn breaks the
  // comparison.
  for (auto& u : r.waypointsPerUpdate) all.insert(all.end(), u.begin(), u.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(r.waypointsPerUpdate[0], (std::vector<int>{0}));
  EXPECT_EQ(r.xs.back(), 30.f);
}

TEST(PathTest, CurvedPathKeepsAConstantSpeedAndSkippedWaypointsAreAllReported) {
  Engine engine(LongFrames());
  Transform* t = GameObject::Create("bird")->transform();
  // The legs differ in length and direction, so moving by curve parameter instead of by distance
  // would give visibly uneven steps. The route begins where the new object stands, so no extra
  // start point shifts the indices.
  const std::vector<Vector3> route = {{0, 0, 0}, {4, 0, 6}, {10, 0, 2}, {12, 0, 12}, {2, 0, 14}};
  std::vector<int> fired;
  Tweens::Path(t, route, 1.f, PathType::CatmullRom, 20).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
    fired.push_back(i);
  });
  std::vector<float> steps;
  Vector3 last = t->position();
  for (int i = 0; i < 20; ++i) {
    engine.Tick(0.05f);
    // This is the straight line between two positions, slightly shorter than the curve where it
    // bends, which is one reason the check below allows 8 %.
    steps.push_back(Vectors::Distance(last, t->position()));
    last = t->position();
  }
  EXPECT_EQ(t->position(), route.back());
  const float mean = [&] {
    float s = 0.f;
    for (float d : steps) s += d;
    return s / static_cast<float>(steps.size());
  }();
  for (float d : steps) EXPECT_NEAR(d, mean, mean * 0.08f) << "equal distance per equal time";
  EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4}));

  // One long update crosses several waypoints: each is reported, in order.
  Transform* fast = GameObject::Create("fast")->transform();
  fired.clear();
  Tweens::Path(fast, route, 1.f, PathType::CatmullRom).OnWaypointChange([&](int i) { fired.push_back(i); });
  // The three ticks reach 0.25, 0.55 and 1.05 s, so five waypoints must come out of three updates.
  engine.Tick(0.25f);
  engine.Tick(0.3f);
  engine.Tick(0.5f);
  EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(fast->position(), route.back());
}

TEST(PathTest, LinearAndLocalPaths) {
  Engine engine(LongFrames());
  Transform* parent = GameObject::Create("parent")->transform();
  // The offset tells local from world space: the path's end at local x = 4 is world x = 104.
  parent->SetPosition(Vector3(100.f, 0.f, 0.f));
  Transform* t = GameObject::Create("child", parent)->transform();
  Tweens::LocalPath(t, {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}, 1.f, PathType::Linear).SetEase(Ease::Linear);
  engine.Tick(0.5f);  // half of 7 units: 3 up the first leg, 0.5 along the second
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(t->localPosition().z, 3.f, 1e-5f);
  engine.Tick(0.5f);
  EXPECT_EQ(t->localPosition(), Vector3(4.f, 0.f, 3.f));
  EXPECT_NEAR(t->position().x, 104.f, 1e-5f);
}

TEST(PathTest, NoWaypointsStaysPutAndStillCompletes) {
  Engine engine(LongFrames());
  Transform* t = GameObject::Create("idle")->transform();
  t->SetPosition(Vector3(1.f, 2.f, 3.f));
  bool done = false;
  // With no points there is nothing to interpolate, yet the two ticks add up to the 0.5 s duration
  // and OnComplete must have run by then.
  Tweens::Path(t, {}, 0.5f, PathType::CatmullRom).OnComplete([&] { done = true; });
  engine.Tick(0.25f);
  engine.Tick(0.25f);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->position(), Vector3(1.f, 2.f, 3.f));
}

}  // namespace
