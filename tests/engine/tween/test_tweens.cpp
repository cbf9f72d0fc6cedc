// Life of a tween: when values are written, callback order, and every way a tween stops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// The test framework builds a new fixture for each test, so engine, object and journal start
// fresh. The engine is a member and therefore exists before SetUp creates the first object.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("mover");
    t = object->transform();
  }
  // The default step of 0.25 s is exact in binary, so four frames add up to precisely 1 s and the
  // tests can compare end values with EXPECT_EQ.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
  // Hooks every callback of a tween to the journal, tagged.
  Tween& Record(Tween& tween, const std::string& tag) {
    // The tag is captured by value because the callbacks outlive this call. The complete entry
    // also stores x, with the six decimals of std::to_string, which proves that the end value was
    // written before OnComplete ran.
    tween.OnStart([this, tag] { journal.push_back(tag + ".start"); })
        .OnPlay([this, tag] { journal.push_back(tag + ".play"); })
        .OnUpdate([this, tag] { journal.push_back(tag + ".update"); })
        .OnComplete([this, tag] { journal.push_back(tag + ".complete " + std::to_string(t->position().x)); })
        .OnKill([this, tag] { journal.push_back(tag + ".kill"); });
    return tween;
  }
  float X() const { return t->position().x; }

  Engine engine;
  GameObject* object = nullptr;
  Transform* t = nullptr;
  Journal journal;
};

TEST_F(TweenTest, MoveWithDefaultEaseFrameByFrame) {
  Tween a = Tweens::MoveX(t, 10.f, 1.f);
  Record(a, "a");
  // A long-running second tween that shows how the callbacks of two tweens interleave within one
  // frame.
  Tween b = Tweens::Float(nullptr, 0.f, 1.f, 5.f, [](float) {});
  b.OnUpdate([this] { journal.push_back("b.update"); });

  // The default ease matches OutQuad: after 0.25 s, 10 × (1 - 0.75²) = 4.375.
  const float expected[] = {4.375f, 7.5f, 9.375f};
  const Journal callbacks[] = {
      {"a.start", "a.play", "a.update", "b.update"}, {"a.update", "b.update"}, {"a.update", "b.update"}};
  for (int frame = 0; frame < 3; ++frame) {
    journal.clear();
    Frames(1);
    EXPECT_NEAR(X(), expected[frame], 1e-5f) << "frame " << frame + 1;
    EXPECT_EQ(journal, callbacks[frame]) << "frame " << frame + 1;
  }
  journal.clear();
  Frames(1);
  EXPECT_EQ(X(), 10.f) << "the last write is exactly the end";
  // OnKill waits until every tween of the pass was updated.
  EXPECT_EQ(journal, (Journal{"a.update", "a.complete 10.000000", "b.update", "a.kill"}));
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenTest, ActionsTakenBetweenFrameTwoAndThree) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the tween
    // and the object as arguments.
    void (*act)(Tween& tween, GameObject* object);
    Journal rightAfter;     // callbacks the action itself ran
    // The number of entries also decides how many frames are run after the action.
    std::vector<float> xs;  // x after each of the next frames
    Journal later;          // callbacks of those frames
  };
  const std::vector<Case> cases = {
      {"kill", [](Tween& tw, GameObject*) { tw.Kill(); }, {"a.kill"}, {7.5f, 7.5f, 7.5f}, {}},
      {"kill completing",
       [](Tween& tw, GameObject*) { tw.Kill(true); },
       {"a.update", "a.complete 10.000000", "a.kill"},
       {10.f, 10.f},
       {}},
      {"pause for two frames", [](Tween& tw, GameObject*) { tw.Pause(); }, {}, {7.5f, 7.5f}, {}},
      {"kill by game object",
       [](Tween&, GameObject* go) { EXPECT_EQ(Tweens::Kill(go), 0) << "the tween targets the transform"; },
       {},
       {9.375f, 10.f},
       {"a.update", "a.update", "a.complete 10.000000", "a.kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tween reads its start when it first updates, so x must be back at 0 for the expected
    // numbers to hold in each case.
    t->SetPosition(Vector3(0.f));
    Tween a = Tweens::MoveX(t, 10.f, 1.f);
    Record(a, "a");
    // Half of the tween's second has passed, which leaves x at 7.5 when the action is taken.
    Frames(2);
    journal.clear();
    c.act(a, object);
    // No update pass is running here, so a kill calls its callbacks before it returns and they are
    // already in the journal.
    EXPECT_EQ(journal, c.rightAfter);
    journal.clear();
    for (float x : c.xs) {
      Frames(1);
      EXPECT_NEAR(X(), x, 1e-5f);
    }
    EXPECT_EQ(journal, c.later);
    // Resuming continues from 0.5 s: the next frame gives 9.375, the value for 0.75 s, so the
    // paused frames did not count as elapsed time.
    if (std::string(c.name) == "pause for two frames") {
      a.Play();
      Frames(1);
      EXPECT_NEAR(X(), 9.375f, 1e-5f);
      EXPECT_TRUE(a.IsActive());
      Frames(1);
      EXPECT_EQ(X(), 10.f);
      EXPECT_FALSE(a.IsActive());
    }
    // A failed expectation does not end the loop, so a tween left running is removed before it can
    // move the object in the next case.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatTargetOnly) {
  Transform* other = GameObject::Create("other")->transform();
  Tweens::Move(t, Vector3(5.f), 1.f);
  Tweens::Scale(t, 2.f, 1.f);
  Tweens::Float(t, 0.f, 1.f, 1.f, [](float) {});
  Tweens::Move(other, Vector3(5.f), 1.f);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // The count covers the move, the scale and the plain float, which touches no transform but names
  // t as its target.
  EXPECT_EQ(Tweens::Kill(t), 3);
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_TRUE(Tweens::IsTweening(other));
  Frames(1);
  // The kill came before the first update, so the move never wrote anything.
  EXPECT_EQ(t->position(), Vector3(0.f));
  const Vector3 paused = other->position();
  EXPECT_NE(paused, Vector3(0.f));
  EXPECT_EQ(Tweens::Pause(other), 1);
  Frames(1);
  EXPECT_EQ(other->position(), paused);
  EXPECT_EQ(Tweens::Play(other), 1);
  Frames(1);
  EXPECT_NE(other->position(), paused);

  // Ids are matched on their own, apart from targets.
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {}).SetId("cooldown");
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {}).SetId(7);
  EXPECT_EQ(Tweens::Kill("cooldown"), 1);
  EXPECT_EQ(Tweens::Kill(7), 1);
  EXPECT_EQ(Tweens::Kill("cooldown"), 0);

  // Completing kill: each lands on its end value.
  Tweens::Move(t, Vector3(3.f), 1.f);
  Tweens::Scale(t, 2.f, 1.f);
  // No frame has run since these two were created, so a completing kill must be able to reach the
  // end values without an earlier update.
  EXPECT_EQ(Tweens::Kill(t, true), 2);
  EXPECT_EQ(t->position(), Vector3(3.f));
  EXPECT_EQ(t->localScale(), Vector3(2.f));
}

TEST_F(TweenTest, MoveAndScaleMatchesAScaleMadeJustBeforeAMove) {
  // Twins under a turned, scaled parent, so world and local differ; uneven frames.
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition(Vector3(1.f, 2.f, 3.f));
  parent->SetLocalScale(Vector3(2.f, 1.f, 0.5f));
  parent->SetRotation(Quaternions::Euler(Vector3(0.f, 30.f, 0.f)));
  Transform* pair = GameObject::Create("pair", parent)->transform();
  Transform* one = GameObject::Create("one", parent)->transform();
  // Both twins start from the same local values, so any later difference comes from the tweens.
  for (Transform* x : {pair, one}) {
    x->SetLocalPosition(Vector3(0.5f, 0.f, -1.f));
    x->SetLocalScale(Vector3(0.f));
  }
  const Vector3 end(-2.f, 1.f, 4.f);
  Tweens::Scale(pair, 0.8f, 0.5f).SetEase(Ease::OutBounce);
  Tweens::Move(pair, end, 0.5f).OnComplete([this] { journal.push_back("pair"); });
  // The pair's move keeps the default ease while its scale uses OutBounce. For the twins to match,
  // the ease passed here may shape only the scale, not the movement.
  Tweens::MoveAndScale(one, end, Vector3(0.8f), Ease::OutBounce, 0.5f).OnComplete([this] {
    journal.push_back("one");
  });
  // Three frames add 0.07 s, so 21 frames make 0.49 s and the 22nd completes the tweens. The limit
  // of 40 ends the loop if OnComplete never comes.
  for (int frame = 0; journal.empty() && frame < 40; ++frame) {
    Frames(1, frame % 3 == 0 ? 0.03f : 0.02f);
    EXPECT_EQ(one->localScale(), pair->localScale()) << "frame " << frame;
    EXPECT_EQ(one->position(), pair->position()) << "frame " << frame;
  }
  EXPECT_EQ(journal, (Journal{"pair", "one"})) << "both complete in the same frame";
  EXPECT_EQ(one->position(), end);
  EXPECT_EQ(one->localScale(), Vector3(0.8f));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0.f, unscaled = 0.f;
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  // Set before the first frame, so the scaled tween never receives any time.
  engine.SetTimeScale(0.f);
  Frames(2);
  EXPECT_EQ(scaled, 0.f) << "a zero-time update is skipped";
  EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
  // The scaled tween still counts as playing although it makes no progress: a stopped clock is not
  // a pause.
  EXPECT_EQ(Tweens::TotalPlaying(), 2);
}

TEST_F(TweenTest, StartValueIsReadAtFirstUpdateAndDelayCarriesOver) {
  Tween tw = Tweens::MoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.3f);
  Record(tw, "a");
  t->SetPosition(Vector3(2.f, 1.f, 0.f));  // after creation, before the first update
  Frames(1);
  // After 0.25 s of a 0.3 s delay, x is still the 2 set by hand.
  EXPECT_EQ(X(), 2.f);
  EXPECT_TRUE(journal.empty()) << "still in its delay";
  Frames(1);
  // 0.2 s of the second frame went past the delay: 2 + 8 × 0.2.
  EXPECT_NEAR(X(), 3.6f, 1e-5f);
  EXPECT_EQ(t->position().y, 1.f) << "an X move leaves the other axes alone";
  EXPECT_EQ(journal, (Journal{"a.start", "a.play", "a.update"}));
  // Elapsed leaves the delay out: 0.5 s have passed, less 0.3 s of waiting.
  EXPECT_NEAR(tw.Elapsed(), 0.2f, 1e-6f);
  EXPECT_EQ(tw.Duration(), 1.f);

  // A delay cut to nothing while it runs: the time already spent in it goes into the tween.
  Tween cut = Tweens::MoveY(t, 9.f, 1.f).SetEase(Ease::Linear).SetDelay(1.f);
  Frames(1);
  // The delay has used 0.25 s by now. That time plus the next frame's 0.25 s gives the 0.5 s
  // expected below.
  cut.SetDelay(0.f);
  Frames(1);
  EXPECT_NEAR(cut.Elapsed(), 0.5f, 1e-6f);
}

// Each tween may write only its own axis. If one wrote a whole position from its stored start, it
// would undo what the other two did in the same frame.
TEST_F(TweenTest, AxisTweensOnOneTransformDoNotFight) {
  Tweens::MoveX(t, 4.f, 1.f);
  Tweens::MoveY(t, -2.f, 0.5f);
  Tweens::LocalMoveZ(t, 3.f, 0.75f);
  // The tweens end in different frames: Y in the second, Z in the third and X in the fourth. With
  // no parent, local and world z are the same.
  Frames(4);
  EXPECT_EQ(t->position(), Vector3(4.f, -2.f, 3.f));
}

TEST_F(TweenTest, DestroyedTargetKillsSilently) {
  Tween tw = Tweens::Move(t, Vector3(10.f), 1.f);
  Record(tw, "a");
  Frames(1);
  journal.clear();
  Destroy(object);
  // The object lives (and is written) to the end of the frame, then the tween dies with it.
  Frames(2);
  // The first of the two frames still updates the tween and the second does not. Death by target
  // runs OnKill but not OnComplete.
  EXPECT_EQ(journal, (Journal{"a.update", "a.kill"}));
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, QuietTweensMidFlightHearLateCallbacksAndDieWithTheirTargets) {
  // Tweens heard by no callback of every update, as most are in a fight.
  Transform* other = GameObject::Create("other")->transform();
  GameObject* owner = GameObject::Create("owner");
  Tween own = Tweens::MoveX(t, 10.f, 1.f).OnKill([this] { journal.push_back("own.kill"); });
  // SetTarget ties this tween's life to owner, although the transform it moves belongs to another
  // object that survives.
  Tween owned = Tweens::MoveX(other, 10.f, 1.f).SetTarget(owner).OnKill([this] { journal.push_back("owned.kill"); });
  Tween heard = Tweens::MoveX(other, -10.f, 1.f).OnComplete([this] { journal.push_back("heard.complete"); });
  Frames(1);
  // Added after the tween has started, this callback must be heard from the next frame on.
  heard.OnUpdate([this] { journal.push_back("heard.update"); });
  Destroy(object);
  Destroy(owner);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"heard.update"})) << "destroyed objects live to the end of the frame";
  journal.clear();
  Frames(1);
  // The kills are noticed one frame after Destroy, and their callbacks come after the surviving
  // tween's update, as with other kills in a pass.
  EXPECT_EQ(journal, (Journal{"heard.update", "own.kill", "owned.kill"}));
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(owned.IsActive());
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (Journal{"heard.update", "heard.complete"}));
}

TEST_F(TweenTest, KillsInsideCallbacksWaitForTheEndOfThePass) {
  // Declared ahead of first so that its callback can refer to them; they are assigned afterwards.
  Tween later;
  Tween spawned;
  Tween first = Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {});
  first.OnUpdate([&] {
    if (!later.IsActive()) return;
    journal.push_back("first.update");
    // The tween later comes after first in the pass, so this kill has to suppress an update that
    // is still due in the same frame.
    later.Kill();
    // A killed tween counts as inactive at once, even though its OnKill has not run yet.
    journal.push_back(later.IsActive() ? "later alive" : "later stopped");
    first.Kill();
    // Created inside a callback: not advanced in this pass.
    spawned = Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {});
    spawned.OnUpdate([&] { journal.push_back("spawned.update"); });
  });
  first.OnKill([&] { journal.push_back("first.kill"); });
  later = Tweens::Float(nullptr, 0.f, 1.f, 1.f, [](float) {});
  later.OnUpdate([&] { journal.push_back("later.update"); }).OnKill([&] { journal.push_back("later.kill"); });
  Frames(1);
  // The tween later was created second but killed first, and its OnKill is the first to run.
  EXPECT_EQ(journal, (Journal{"first.update", "later stopped", "later.kill", "first.kill"}));
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (Journal{"spawned.update"}));
}

TEST_F(TweenTest, DeadHandlesIgnoreCallsEvenAfterTheirSlotIsReused) {
  Tween old = Tweens::MoveX(t, 1.f, 1.f);
  old.Kill();
  Tween fresh = Tweens::MoveX(t, 5.f, 1.f).SetEase(Ease::Linear);
  // If a handle were matched by its slot alone, these three calls would kill, pause and delay the
  // new tween.
  old.Kill();
  old.Pause();
  old.SetDelay(10.f);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(2);
  // Half of 5 after 0.5 s on a linear ease, which also shows that the 10 s delay did not reach the
  // new tween.
  EXPECT_NEAR(X(), 2.5f, 1e-5f);
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill(true);  // an empty handle does nothing
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  std::vector<float> values;
  int steps = 0;
  bool completed = false;
  Tweens::Float(nullptr, 0.f, 1.f, 0.5f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { completed = true; });
  Frames(4);
  // One loop takes two frames. The second runs backwards, so a yoyo with two loops ends on its
  // start value.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.5f, 0.f}));
  // The final loop counts as a step too, in addition to the completion.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(completed);

  int forever = 0;
  Tween spin = Tweens::Float(nullptr, 0.f, 1.f, 0.5f, [](float) {}).SetLoops(-1).OnStepComplete([&] { ++forever; });
  Frames(10);
  // Ten frames are 2.5 s, which makes five loops of 0.5 s each.
  EXPECT_EQ(forever, 5);
  EXPECT_TRUE(spin.IsActive());
  bool spinCompleted = false;
  spin.OnComplete([&] { spinCompleted = true; });
  spin.Kill(true);  // endless: nothing to complete, just killed
  EXPECT_FALSE(spinCompleted);
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, NoAutoKillKeepsACompletedTween) {
  Tween tw = Tweens::MoveX(t, 2.f, 0.5f).SetAutoKill(false);
  int completes = 0;
  tw.OnComplete([&] { ++completes; });
  // Twice the tween's duration, so it is complete after two frames and then sits idle for two more
  // without calling OnComplete again.
  Frames(4);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();  // a complete tween does not restart
  Frames(1);
  EXPECT_EQ(completes, 1);
  // With auto-kill off, the tween keeps its place until it is killed explicitly.
  tw.Kill();
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ValueRotationAndLookAtTweensEndExactly) {
  Color color{0.f, 0.f, 0.f, 0.f};
  // The getter supplies the start value and the setter receives each new one, so the tween needs
  // no target object.
  Tweens::To<Color>(
      nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color{1.f, 0.5f, 0.25f, 1.f}, 1.f)
      .SetEase(Ease::Linear);
  Quaternion q = Quaternions::identity;
  const Quaternion qEnd = Quaternions::Euler(0.f, 90.f, 0.f);
  Tweens::To<Quaternion>(
      nullptr, [&] { return q; }, [&](Quaternion v) { q = v; }, qEnd, 1.f);
  Transform* turner = GameObject::Create("turner")->transform();
  Tweens::Rotate(turner, Vector3(0.f, -90.f, 0.f), 1.f);
  Transform* looker = GameObject::Create("looker")->transform();
  Tweens::LookAt(looker, Vector3(10.f, 0.f, 0.f), 1.f);
  // Halfway through, the linear colour is at half its end: green 0.5 × 0.5 = 0.25.
  Frames(2);
  EXPECT_NEAR(color.g, 0.25f, 1e-6f);
  EXPECT_NEAR(color.b, 0.125f, 1e-6f);
  Frames(2);
  EXPECT_EQ(color, (Color{1.f, 0.5f, 0.25f, 1.f}));
  EXPECT_EQ(q, qEnd);
  // Angles are read back as positive here, so a turn to -90 degrees shows up as 270.
  EXPECT_NEAR(turner->eulerAngles().y, 270.f, 1e-3f);
  // The dot product of two unit vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(looker->forward(), Vector3(1.f, 0.f, 0.f)), 1.f, 1e-5f);
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, LateTweensUpdateAfterLateUpdate) {
  struct Reader : Behaviour {
    // Must be set before the first frame, because LateUpdate reads through it without a check.
    float* value = nullptr;
    // Starts at -1 so that a LateUpdate that never ran cannot pass for one that saw 0.
    float seenInLateUpdate = -1.f;
    void LateUpdate() override { seenInLateUpdate = *value; }
  };
  float normal = 0.f, late = 0.f;
  Reader* reader = GameObject::Create("reader")->AddComponent<Reader>();
  reader->value = &late;
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { normal = v; });
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { late = v; }).SetUpdate(TweenUpdate::Late);
  Frames(1);
  EXPECT_GT(normal, 0.f);
  // LateUpdate still saw 0 although the tween has a value by the end of the frame, so the late
  // write came after it.
  EXPECT_EQ(reader->seenInLateUpdate, 0.f);
  EXPECT_EQ(late, normal);

  // Once the late ones are gone, a tween made late and then normal again updates with the
  // normal ones, and a new late one still updates late.
  Frames(3);
  float back = 0.f, lateAgain = 0.f;
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { back = v; }).SetUpdate(TweenUpdate::Late).SetUpdate(TweenUpdate::Normal);
  reader->value = &back;
  Frames(1);
  EXPECT_EQ(reader->seenInLateUpdate, back);
  // Without this check, the comparison above would also pass if both values were still 0.
  EXPECT_GT(back, 0.f);
  Tweens::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { lateAgain = v; }).SetUpdate(TweenUpdate::Late);
  reader->value = &lateAgain;
  Frames(1);
  EXPECT_EQ(reader->seenInLateUpdate, 0.f);
  EXPECT_GT(lateAgain, 0.f);
}

TEST_F(TweenTest, CreationWithoutATransformOrAStartValueIsRefused) {
  EXPECT_FALSE(Tweens::Move(nullptr, Vector3(1.f), 1.f).IsActive());
  EXPECT_FALSE(Tweens::Path(nullptr, {Vector3(1.f)}, 1.f).IsActive());
  // A finished tween leaves its record, start value 7, for the next one.
  Tweens::Float(nullptr, 7.f, 8.f, 0.25f, [](float) {});
  Frames(1);
  LogCapture log;
  std::vector<float> written;
  // There is no getter and no start value, so a 7 left behind in a reused record would be the only
  // thing to start from.
  Tween getterless = Tweens::To<float>(
      nullptr, nullptr, [&](float v) { written.push_back(v); }, 1.f, 1.f);
  Frames(2);
  EXPECT_FALSE(getterless.IsActive());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // vector.
  EXPECT_TRUE(written.empty()) << "began at " << written.front();
  EXPECT_TRUE(log.Contains("neither a getter nor a start value"));
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, AReusedRecordKeepsNothingOfItsLastTween) {
  // Many options are moved off their defaults, so that anything left in the record would show in
  // the checks on the next tween.
  Tween old = Tweens::MoveX(t, 3.f, 0.25f).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo).SetId(5).SetAutoKill(false);
  old.SetUpdate(true).OnComplete([this] { journal.push_back("old.complete"); });
  // The delay and two loops take 0.75 s, so the tween is complete by now, but it stays until the
  // kill because auto-kill is off.
  Frames(4);
  old.Kill();
  Frames(1);
  journal.clear();
  float value = 2.f;
  Tween reused = Tweens::To<float>(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 4.f, 0.5f);
  reused.SetEase(Ease::Linear);
  EXPECT_EQ(Tweens::Kill(5), 0) << "the old id went with the old tween";
  // The old tween ran on unscaled time. If that setting survived, the value would move in the next
  // frame.
  engine.SetTimeScale(0.f);
  Frames(1);
  EXPECT_EQ(value, 2.f) << "scaled time, as every new tween";
  engine.SetTimeScale(1.f);
  Frames(1);
  // Half of the way from 2 to 4. A leftover delay of 0.25 s would have kept it at 2.
  EXPECT_FLOAT_EQ(value, 3.f) << "no delay, starts from the getter";
  Frames(1);
  EXPECT_EQ(value, 4.f);
  // A second loop or a disabled auto-kill carried over from the old tween would leave this one
  // active.
  EXPECT_FALSE(reused.IsActive()) << "one loop, auto-kill";
  EXPECT_TRUE(journal.empty());
}

}  // namespace
