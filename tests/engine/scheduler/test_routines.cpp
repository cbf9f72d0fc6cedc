// Routines: when each wait resumes, what ends a routine, nesting and stopping.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scheduler/DelayedActions.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Probes and routines write to this one list, so its order is the order in which things ran. It is
// global and must be cleared before each use.
std::vector<std::string> journal;

// Logs its ticks so a test can see in which slot of which frame a routine resumed.
class Probe : public Behaviour {
 public:
  void FixedUpdate() override { Note("F"); }
  void Update() override { Note("U"); }
  void LateUpdate() override { Note("L"); }
  // An entry is a slot letter and the frame number, so U2 is the Update of frame 2. Routines add R
  // when they resume.
  static void Note(const char* what) { journal.push_back(what + std::to_string(Engine::Current().frameCount())); }
};

// Counts live instances, to prove a routine's frame (and so its locals) was freed.
struct Tracked {
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};

// Makes one wait of the given kind and then notes R. The Tracked local lives in the coroutine's
// frame, so it is counted until that frame is freed.
Routine WaitThenNote(WaitKind kind, float seconds) {
  Tracked local;
  switch (kind) {
    case WaitKind::Seconds:
      co_await Seconds{seconds};
      break;
    case WaitKind::RealSeconds:
      co_await RealSeconds{seconds};
      break;
    case WaitKind::NextFrame:
      co_await NextFrame{};
      break;
    case WaitKind::EndOfFrame:
      co_await EndOfFrame{};
      break;
    case WaitKind::FixedUpdate:
      co_await WaitForFixedUpdate{};
      break;
    default:
      break;
  }
  Probe::Note("R");
}

Routine Forever(int* steps) {
  Tracked local;
  for (;;) {
    // The step is counted before the wait, so one is already counted when StartCoroutine returns.
    ++*steps;
    co_await NextFrame{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    // The counter is static; resetting it keeps a leftover from one test out of the next.
    Tracked::alive = 0;
    object = GameObject::Create("host");
    host = object->AddComponent<Probe>();
  }
  // Frames are 0.25 s; a test starts before frame 1.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.25f);
  }
  std::vector<std::string> Resumes() const {
    std::vector<std::string> r;
    for (auto& j : journal)
      if (j[0] == 'R') r.push_back(j);
    return r;
  }

  Engine engine;
  GameObject* object = nullptr;
  Probe* host = nullptr;
};

TEST_F(RoutineTest, EachWaitResumesInItsFrameAndSlot) {
  struct Case {
    const char* name;
    WaitKind kind;
    float seconds;
    std::vector<std::string> frame2and3;  // journal of frames 2 and 3 (fixed, update, resume, late)
  };
  const std::vector<Case> cases = {
      // The frame of the co_await does not count: 0.5 s at 0.25 s frames ends in frame 3.
      {"seconds", WaitKind::Seconds, 0.5f, {"F2", "U2", "L2", "F3", "U3", "R3", "L3"}},
      {"zero seconds still wait a frame", WaitKind::Seconds, 0.f, {"F2", "U2", "R2", "L2", "F3", "U3", "L3"}},
      {"negative seconds", WaitKind::Seconds, -3.f, {"F2", "U2", "R2", "L2", "F3", "U3", "L3"}},
      {"NaN seconds do not wait forever", WaitKind::Seconds, std::nanf(""), {"F2", "U2", "R2", "L2", "F3", "U3", "L3"}},
      {"real seconds", WaitKind::RealSeconds, 0.5f, {"F2", "U2", "L2", "F3", "U3", "R3", "L3"}},
      {"next frame", WaitKind::NextFrame, 0.f, {"F2", "U2", "R2", "L2", "F3", "U3", "L3"}},
      {"end of frame", WaitKind::EndOfFrame, 0.f, {"F2", "U2", "L2", "R2", "F3", "U3", "L3"}},
      {"fixed update", WaitKind::FixedUpdate, 0.f, {"F2", "R2", "U2", "L2", "F3", "U3", "L3"}},
  };
  EngineSettings fixedPerFrame;
  // With a fixed step as long as a frame, each tick runs exactly one FixedUpdate, which makes the
  // F entries predictable.
  fixedPerFrame.fixedDeltaTime = 0.25f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own engine, so frame numbers start afresh and the expected entries are the
    // same for all cases.
    Engine local(fixedPerFrame);
    GameObject* go = GameObject::Create("host");
    Probe* probe = go->AddComponent<Probe>();
    // The routine starts between frames 1 and 2, and clearing the journal afterwards drops the
    // entries of frame 1.
    local.Tick(0.25f);
    StartCoroutine(probe, WaitThenNote(c.kind, c.seconds));
    journal.clear();
    local.Tick(0.25f);
    local.Tick(0.25f);
    EXPECT_EQ(journal, c.frame2and3);
    EXPECT_EQ(Tracked::alive, 0) << "a finished routine frees its frame";
  }
}

TEST_F(RoutineTest, BodyBeforeFirstWaitRunsInsideStart) {
  int steps = 0;
  RoutineHandle h = StartCoroutine(host, Forever(&steps));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(IsRunning(h));
  Frames(3);
  // One step inside the start and one in each of three frames.
  EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealTimeOnesDoNot) {
  engine.SetTimeScale(0.f);
  RoutineHandle scaled = StartCoroutine(host, WaitThenNote(WaitKind::Seconds, 0.5f));
  RoutineHandle fixed = StartCoroutine(host, WaitThenNote(WaitKind::FixedUpdate, 0.f));
  StartCoroutine(host, WaitThenNote(WaitKind::RealSeconds, 0.5f));
  Frames(40);
  // Only the wait on real time gets through: 0.5 s at 0.25 s a frame ends in frame 2, while the
  // other two stay pending for all 40 frames.
  EXPECT_EQ(Resumes(), (std::vector<std::string>{"R2"}));
  EXPECT_TRUE(IsRunning(scaled));
  EXPECT_TRUE(IsRunning(fixed));
  engine.SetTimeScale(2.f);
  journal.clear();
  Frames(1);  // 0.5 s of game time in one frame
  // At double speed, frame 41 brings 0.25 x 2 = 0.5 s of game time. That completes the scaled wait
  // and also lets a fixed step run, so both resume.
  EXPECT_EQ(Resumes(), (std::vector<std::string>{"R41", "R41"}));
}

TEST_F(RoutineTest, WhatEndsRoutinesAndDelayedActions) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the actions capture nothing; what they need is
    // passed in.
    void (*act)(GameObject* object, GameObject* parent, Probe* host);
    bool survives;
  };
  const std::vector<Case> cases = {
      {"object deactivated", [](GameObject* o, GameObject*, Probe*) { o->SetActive(false); }, false},
      {"parent deactivated", [](GameObject*, GameObject* p, Probe*) { p->SetActive(false); }, false},
      {"object destroyed", [](GameObject* o, GameObject*, Probe*) { Destroy(o); }, false},
      {"script destroyed", [](GameObject*, GameObject*, Probe* h) { Engine::Current().Destroy(h); }, false},
      {"stop all", [](GameObject*, GameObject*, Probe* h) { StopAllCoroutines(h); }, false},
      {"script disabled", [](GameObject*, GameObject*, Probe* h) { h->SetEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tracked::alive = 0;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* probe = child->AddComponent<Probe>();
    // The reference tests false once the child is destroyed, so the re-activation below is tried
    // only where there is still a child.
    Ref<GameObject> childRef = child;
    int steps = 0;
    bool fired = false;
    RoutineHandle loop = StartCoroutine(probe, Forever(&steps));
    // The delay is twice the single frame run before the act, so the action is still pending when
    // the act happens.
    StartDelayAction(probe, 0.5f, [&] { fired = true; });
    Frames(1);
    c.act(child, parent, probe);
    EXPECT_EQ(IsRunning(loop), c.survives);
    Frames(3);
    EXPECT_EQ(fired, c.survives);
    // One step at the start and one in the first frame make 2; a survivor adds three more for 5.
    EXPECT_EQ(steps, c.survives ? 5 : 2);
    EXPECT_EQ(Tracked::alive, c.survives ? 1 : 0) << "an ended routine frees its frame";
    if (!c.survives && childRef) {
      // Either object may have been the one switched off, so both are switched on again.
      parent->SetActive(true);
      child->SetActive(true);
      Frames(3);
      EXPECT_EQ(steps, 2) << "re-activation does not resume old routines";
      EXPECT_FALSE(fired);
    }
    Destroy(parent);
    Frames(1);
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndRunsNothing) {
  LogCapture log;
  object->SetActive(false);
  int steps = 0;
  RoutineHandle h = StartCoroutine(host, Forever(&steps));
  // The body does not even run up to its first wait, as it would on an active object: the handle
  // is empty and no step is counted.
  EXPECT_FALSE(h);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_TRUE(log.Contains("'host' is inactive"));
  EXPECT_FALSE(StartDelayAction(host, 0.f, [] {}));
}

Routine StopsItself(RoutineHandle* self, int* after) {
  co_await NextFrame{};
  // A routine cannot free its frame while its own code is running, so the stop takes effect at the
  // next co_await. The first increment happens and the second does not.
  StopCoroutine(*self);
  ++*after;  // the body goes on to its next wait, then ends
  co_await NextFrame{};
  ++*after;
}

TEST_F(RoutineTest, StopFromOutsideAndFromInside) {
  int steps = 0;
  RoutineHandle loop = StartCoroutine(host, Forever(&steps));
  RoutineHandle other = StartCoroutine(host, Forever(&steps));
  StopCoroutine(loop);
  EXPECT_FALSE(IsRunning(loop));
  EXPECT_TRUE(IsRunning(other));
  // Stopping from outside frees the frame at once, with no tick in between, so only the other
  // loop's local is left.
  EXPECT_EQ(Tracked::alive, 1);

  int after = 0;
  RoutineHandle self;
  // The routine gets the address of the handle, not its value, because the handle is assigned only
  // after the start returns. It reads it after its first wait, when the assignment is done.
  self = StartCoroutine(host, StopsItself(&self, &after));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(IsRunning(self));
  StopCoroutine(self);  // stale handles are ignored
  EXPECT_TRUE(IsRunning(other));
}

// With zero frames the body meets no wait and ends inside its start.
Routine Child(int* steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
    ++*steps;
  }
}

// Covers both ways to wait for a routine: through the handle of one already started, and directly
// on a new one.
Routine ParentAwaitingHandle(Probe* host, int* steps, std::vector<int>* marks) {
  RoutineHandle child = StartCoroutine(host, Child(steps, 2));
  co_await child;
  marks->push_back(static_cast<int>(Engine::Current().frameCount()));
  co_await Child(steps, 1);  // started on the same host and waited for
  marks->push_back(static_cast<int>(Engine::Current().frameCount()));
  co_await Child(steps, 0);  // ends at once: no wait
  marks->push_back(static_cast<int>(Engine::Current().frameCount()));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
  int steps = 0;
  std::vector<int> marks;
  StartCoroutine(host, ParentAwaitingHandle(host, &steps, &marks));
  Frames(4);
  EXPECT_EQ(steps, 3);
  // The first child steps in frames 1 and 2, so the parent goes on in frame 2. The second starts
  // there and ends in frame 3. The third ends at once, so its mark is also 3.
  EXPECT_EQ(marks, (std::vector<int>{2, 3, 3}));
}

Routine AwaitStopped(RoutineHandle child, bool* resumed) {
  co_await child;
  *resumed = true;
}

TEST_F(RoutineTest, AwaitedRoutineThatIsStoppedReleasesItsWaiter) {
  int steps = 0;
  bool resumed = false;
  GameObject* other = GameObject::Create("other");
  Probe* otherHost = other->AddComponent<Probe>();
  // This routine does not end by itself and lives on another object, so only that object's
  // destruction can release the waiter.
  RoutineHandle child = StartCoroutine(otherHost, Forever(&steps));
  StartCoroutine(host, AwaitStopped(child, &resumed));
  Frames(2);
  EXPECT_FALSE(resumed);
  Destroy(other);
  Frames(1);
  EXPECT_TRUE(resumed);
}

Routine WaitPredicates(int* value, std::vector<std::string>* seen) {
  co_await WaitUntil{[value] { return *value >= 2; }};
  seen->push_back("until " + std::to_string(*value));
  co_await WaitWhile{[value] { return *value < 4; }};
  seen->push_back("while " + std::to_string(*value));
  co_await WaitUntil{[] { return true; }};  // already true: still a frame later
  seen->push_back("true " + std::to_string(*value));
}

TEST_F(RoutineTest, WaitUntilAndWhileAreCheckedOncePerFrame) {
  int value = 0;
  std::vector<std::string> seen;
  StartCoroutine(host, WaitPredicates(&value, &seen));
  for (int i = 0; i < 6; ++i) {
    // The value is raised before each frame, so in frame n the conditions see n.
    ++value;
    Frames(1);
  }
  // The first wait ends at 2 and the second once the value is no longer below 4. The last
  // condition already holds in frame 4 but is first looked at in frame 5.
  EXPECT_EQ(seen, (std::vector<std::string>{"until 2", "while 4", "true 5"}));
}

// The shared pointer is taken by value, so the routine's frame keeps the operation alive while it
// waits.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, int64_t* doneFrame) {
  co_await op;
  *doneFrame = Engine::Current().frameCount();
}

TEST_F(RoutineTest, AwaitingASceneLoadResumesWhenItIsDone) {
  SceneManager::Register(77, "empty", [](Engine&) {});
  // A routine ends with its object, so the host has to outlive the change of scene.
  DontDestroyOnLoad(object);
  auto op = engine.scenes().LoadSceneAsync(77);
  // Holding back activation keeps the operation unfinished, so the routine must still be waiting
  // after three frames. Once released, the load completes in frame 4.
  op->allowSceneActivation = false;
  int64_t doneFrame = 0;
  StartCoroutine(host, AwaitLoad(op, &doneFrame));
  Frames(3);
  EXPECT_EQ(doneFrame, 0);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_EQ(doneFrame, 4);
}

Routine FirstTweenOfTheGame() {
  co_await NextFrame{};
  // The tween system does not exist yet: it is created while the engine walks its systems.
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {});
}

TEST_F(RoutineTest, ASystemCreatedDuringThePassDoesNotRepeatIt) {
  int steps = 0;
  StartCoroutine(host, Forever(&steps));
  StartCoroutine(host, FirstTweenOfTheGame());
  Frames(2);
  // One step at the start and one in each of two frames. If the new system made the engine walk
  // its systems again, a frame would count twice.
  EXPECT_EQ(steps, 3) << "one resume per frame";
}

Routine Throws() {
  // Shows that the frame is freed after an exception as well as after a normal end.
  Tracked local;
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
  LogCapture log;
  RoutineHandle h = StartCoroutine(host, Throws());
  // The exception is thrown when the routine resumes in the first tick; it must end up in the log
  // and not escape from Tick.
  Frames(2);
  EXPECT_FALSE(IsRunning(h));
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(RoutineTest, DelayedActionsOnScaledRealAndEndOfFrameTime) {
  engine.SetTimeScale(0.f);
  std::vector<std::string> fired;
  StartDelayAction(host, 0.25f, [&] { fired.push_back("scaled"); });
  StartDelayActionRealTime(host, 0.25f, [&] { fired.push_back("real"); });
  StartActionEndOfFrame(host, [&] { fired.push_back("end"); });
  Frames(1);
  // With game time stopped, the action on real time runs first and the one at the end of the frame
  // after it, both in frame 1.
  EXPECT_EQ(fired, (std::vector<std::string>{"real", "end"}));
  engine.SetTimeScale(1.f);
  Frames(1);
  // The scaled action did not count the paused frame, so its 0.25 s is made up by this frame
  // alone.
  EXPECT_EQ(fired.back(), "scaled");
}

}  // namespace
