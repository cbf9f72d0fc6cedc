// Skins, setup pose and bones of a skeleton, and the SkeletonAnimation component on the engine's
// clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationTestRig.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with a skeleton that has had
// no skin set and no bone moved.
class SkeletonTest : public ::testing::Test {
 protected:
  // Must stay declared before skeleton: members are initialised in declaration order, and
  // skeleton's initialiser reads table.
  std::shared_ptr<const ClipTable> table = animtest::LoadRigs();
  Skeleton skeleton{table->FindSkeleton("hero")};

  // Returns a copy, so a value read earlier does not change with the next skin. The slot must
  // exist, since the result of FindSlot is dereferenced without a check.
  std::string Shown(const char* slot) { return skeleton.FindSlot(slot)->attachment; }
};

// The steps build on each other. Setting the first skin fills slots from their setup attachments,
// while a later one only replaces parts that came from the skin before it. Reordering the calls
// changes what is expected.
TEST_F(SkeletonTest, SkinSwitchFollowsTheRuntimeRules) {
  EXPECT_EQ(Shown("body"), "body/plain") << "setup attachment from the default skin";
  EXPECT_EQ(Shown("hat"), "") << "no skin has a hat yet";

  ASSERT_TRUE(skeleton.SetSkin("red"));
  EXPECT_EQ(Shown("body"), "body/red") << "first skin: its version of each setup attachment";
  EXPECT_EQ(Shown("hat"), "hat/red");

  ASSERT_TRUE(skeleton.SetSkin("blue"));
  EXPECT_EQ(Shown("body"), "body/blue") << "swapped where the old skin's part was shown";
  EXPECT_EQ(Shown("hat"), "hat/red") << "blue has no hat, so the old one stays until the setup pose";
  // Setup attachments are looked up again through the skin now worn. Blue has no hat, so red's
  // goes, while the skin itself stays blue.
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Shown("hat"), "");
  EXPECT_EQ(skeleton.skinName(), "blue");
}

TEST_F(SkeletonTest, CombinedSkinIsCopiedAndShowsBothParts) {
  {
    // Lives only to the end of this block. The checks after it would read a dead object if the
    // skeleton had merely kept the pointer.
    Skin dressed("New Skin");
    dressed.AddSkin(*table->FindSkeleton("hero")->FindSkin("blue"));
    dressed.AddSkin(*table->FindSkeleton("hero")->FindSkin("cap"));
    skeleton.SetSkin(&dressed);
  }  // the skeleton keeps its own copy
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.skinName(), "New Skin");
  EXPECT_EQ(Shown("body"), "body/blue");
  EXPECT_EQ(Shown("hat"), "hat/cap");

  // Dressing again (a pooled banana-cat reused) replaces the previous combination.
  Skin again("New Skin");
  // The new skin has the same name as the one worn, so a skeleton that compared names to skip
  // needless work would still show blue and the cap.
  again.AddSkin(*table->FindSkeleton("hero")->FindSkin("red"));
  skeleton.SetSkin(&again);
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Shown("body"), "body/red");
  EXPECT_EQ(Shown("hat"), "hat/red");
}

TEST_F(SkeletonTest, ASharedSkinIsWornWithoutACopyAndSwapsWithAnother) {
  auto blueCap = std::make_shared<Skin>("New Skin");
  blueCap->AddSkin(*table->FindSkeleton("hero")->FindSkin("blue"));
  blueCap->AddSkin(*table->FindSkeleton("hero")->FindSkin("cap"));
  auto red = std::make_shared<Skin>("New Skin");
  red->AddSkin(*table->FindSkeleton("hero")->FindSkin("red"));
  // Passing a shared pointer selects the overload that shares ownership, unlike the plain pointer
  // in the test above. Comparing addresses below proves that no copy was made.
  skeleton.SetSkin(std::shared_ptr<const Skin>(blueCap));
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.skin(), blueCap.get());
  EXPECT_EQ(Shown("hat"), "hat/cap");
  skeleton.SetSkin(std::shared_ptr<const Skin>(red));
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Shown("body"), "body/red");
  EXPECT_EQ(Shown("hat"), "hat/red");
  // The skeleton keeps what it wears alive once its builder has let go.
  red.reset();
  EXPECT_EQ(skeleton.skin()->name(), "New Skin");
  EXPECT_EQ(Shown("body"), "body/red");
}

TEST_F(SkeletonTest, UnknownSkinBoneOrAttachmentIsALoggedErrorAndChangesNothing) {
  skeleton.SetSkin("red");
  // Opened after red is on, so only the three failing calls below are captured.
  LogCapture log;
  EXPECT_FALSE(skeleton.SetSkin("green"));
  EXPECT_EQ(skeleton.skinName(), "red");
  EXPECT_EQ(skeleton.FindBone("barrel"), nullptr);
  EXPECT_FALSE(skeleton.SetAttachment("body", "wings"));
  EXPECT_EQ(Shown("body"), "body/red");
  EXPECT_TRUE(log.Contains("skeleton 'hero': no skin named 'green'"));
  EXPECT_TRUE(log.Contains("skeleton 'hero': no bone named 'barrel'"));
  // One error each for the skin, the bone and the attachment. The attachment's message is covered
  // only by this count.
  EXPECT_EQ(log.count(LogLevel::Error), 3);
}

TEST_F(SkeletonTest, BonesKeepTheirLocalPositionUntilTheSetupPose) {
  Bone* aim = skeleton.FindBone("aim");
  ASSERT_NE(aim, nullptr);
  EXPECT_FLOAT_EQ(aim->x, 1.5f);
  aim->x = -2.f;
  aim->y = 3.f;
  skeleton.scaleX = -1.f;
  // The position is worked out from the local values just written, without a call to update world
  // transforms first: x is -2 times scaleX -1, which gives 2, and y stays 3.
  EXPECT_EQ(skeleton.BoneWorldPosition(*aim), Vector2(2.f, 3.f)) << "parent offset added, scale applied";
  skeleton.SetSlotsToSetupPose();
  EXPECT_FLOAT_EQ(aim->x, -2.f) << "the slots' setup pose leaves bones alone";
  skeleton.SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(aim->x, 1.5f);
  EXPECT_FLOAT_EQ(aim->y, 0.5f);
}

// ---- the component on the engine's clock ----

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // The table is set before any component exists, because Spawn's component looks up the rig
  // "hero" by name.
  SkeletonAnimationTest() { engine.System<AnimationLibrary>().SetTable(animtest::LoadRigs()); }

  SkeletonAnimation* Spawn() { return GameObject::Create("hero")->AddComponent<SkeletonAnimation>("hero"); }

  Engine engine;
};

TEST_F(SkeletonAnimationTest, CompletesOnTheFrameClockScaledByEngineAndComponent) {
  // The engine's scale applies only when unscaled is false; the component's own scale applies in
  // both cases.
  struct Case {
    float engineTimeScale;
    float componentTimeScale;
    bool unscaled;
    int completeFrame;  // 0 = never within 16 frames of 1/8 s
  };
  // "hit" needs 1 s of track time, which is 8 frames of 0.125 s. At half speed, from either scale,
  // it takes 16. With the engine at 0 and unscaled time on, it is 8 again. A step of 1/8 is exact
  // in binary, so the sums land on the expected frame without rounding.
  const Case cases[] = {
      {1.f, 1.f, false, 8}, {1.f, 2.f, false, 4}, {0.5f, 1.f, false, 16},
      {0.f, 1.f, false, 0}, {0.f, 1.f, true, 8},  {0.5f, 0.5f, true, 16},
  };
  for (const Case& c : cases) {
    SkeletonAnimation* s = Spawn();
    s->SetTimeScale(c.componentTimeScale);
    s->SetUnscaledTime(c.unscaled);
    // Set in each case, since the engine is shared by all of them and would keep the previous
    // scale.
    engine.SetTimeScale(c.engineTimeScale);
    int completeFrame = 0;
    s->state().SetAnimation(0, "hit", false).OnComplete([&](TrackEntry) { completeFrame = engine.frameCount(); });
    // The frame counter runs on from case to case, so the result is measured from here. A
    // completeFrame of 0 is kept as it is, to mean never.
    const int64_t start = engine.frameCount();
    for (int i = 0; i < 16; ++i) engine.Tick(0.125f);
    EXPECT_EQ(completeFrame ? completeFrame - start : 0, c.completeFrame)
        << "engine " << c.engineTimeScale << " component " << c.componentTimeScale << " unscaled " << c.unscaled;
    // The callback holds a reference to this pass's completeFrame, so the object has to be gone
    // before the next pass starts ticking.
    engine.DestroyImmediate(s->gameObject());
  }
}

TEST_F(SkeletonAnimationTest, InactiveSkeletonDoesNotAdvance) {
  SkeletonAnimation* s = Spawn();
  // The entry is a handle to the live track: trackTime() below reads the current time, not the
  // time at this call.
  TrackEntry e = s->state().SetAnimation(0, "walk", true);
  engine.Tick(0.125f);
  s->gameObject()->SetActive(false);
  for (int i = 0; i < 4; ++i) engine.Tick(0.125f);
  EXPECT_FLOAT_EQ(e.trackTime(), 0.125f);
  s->gameObject()->SetActive(true);
  engine.Tick(0.125f);
  // Two active frames make 0.25. Had the four inactive ones counted, it would be 0.75.
  EXPECT_FLOAT_EQ(e.trackTime(), 0.25f);
}

TEST_F(SkeletonAnimationTest, RefreshAppliesAtOnceWithoutAdvancing) {
  SkeletonAnimation* s = Spawn();
  std::vector<std::string> events;
  s->state().AddListener({.event = [&](TrackEntry, const AnimationEventKey& k) { events.push_back(k.name); }});
  // Placed exactly on the "step" key, to show that a key at the starting time is not skipped.
  s->state().SetAnimation(0, "walk", true).SetTrackTime(0.25f);
  s->Refresh();
  EXPECT_EQ(events, std::vector<std::string>{"step"}) << "the key at the current time fires on the first apply";
  EXPECT_FLOAT_EQ(s->state().GetCurrent(0).trackTime(), 0.25f);
}

TEST_F(SkeletonAnimationTest, UnknownRigIsLoggedAndTheComponentStaysHarmless) {
  LogCapture log;
  auto* s = GameObject::Create("ghost")->AddComponent<SkeletonAnimation>("ghost");
  EXPECT_FALSE(s->valid());
  // The component still hands out a state, but it plays nothing: the entry it returns tests false.
  // Callers can therefore use a component with a missing rig without checking valid() first.
  EXPECT_FALSE(s->state().SetAnimation(0, "idle", true));
  EXPECT_FALSE(s->SetSkin("red"));
  EXPECT_EQ(s->FindBone("aim"), nullptr);
  engine.Tick(0.125f);
  EXPECT_TRUE(log.Contains("skeleton rig 'ghost' is not in the clip table"));
}

}  // namespace
