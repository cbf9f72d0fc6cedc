// Posing bones for drawing: keyed values between keys, bone world transforms down the chain, and
// how playing tracks, their crossfades and an animator's state changes lay their timelines over
// the skeleton, without touching the bone positions game code reads.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BoneTimeline.h"
#include "engine/animation/ClipTable.h"
#include "engine/animation/RigPose.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

TEST(BonePoseTest, KeysAreSampledByTheirCurveAndHeldOutsideTheirRange) {
  BoneTimeline timeline;
  timeline.keys = {{0.f, 0.f, 0.f, BoneCurve::Linear},
                   {1.f, 10.f, 0.f, BoneCurve::Stepped},
                   {2.f, 20.f, 0.f, BoneCurve::Smooth},
                   {3.f, 40.f, 0.f, BoneCurve::Linear}};
  struct Case {
    float time, value;
  };
  const Case cases[] = {
      {-1.f, 0.f},                                                 // before the first key: its value
      {0.f, 0.f},   {0.5f, 5.f},                                   // linear
      {1.f, 10.f},  {1.5f, 10.f},     {1.99f, 10.f},               // stepped holds until the next key
      {2.f, 20.f},  {2.25f, 23.125f},                              // smooth: 20 + 20 x smoothstep(0.25)
      {2.5f, 30.f}, {2.75f, 36.875f}, {3.f, 40.f},   {9.f, 40.f},  // after the last key: its value
  };
  for (const Case& c : cases) {
    float x = -1.f, y = -1.f;
    timeline.Sample(c.time, x, y);
    EXPECT_NEAR(x, c.value, 1e-4f) << "at " << c.time;
  }
}

constexpr const char* kRigs = R"({
  "controllers": {
    "walker": {"default": "Idle", "states": {"Idle": {}, "Walk": {}}, "transitions": [{"trigger": "Walk", "to": "Walk"}]}
  },
  "rigs": {
    "arm": {
      "animator": {"controller": "walker", "clips": {
        "Idle": {"length": 1, "loop": true},
        "Walk": {"length": 1, "loop": true, "bones": {"hand": {"translate": [{"time": 0, "y": 1}]}}}}},
      "skeleton": {
        "defaultMix": 0.2,
        "bones": [{"name": "root", "x": 1}, {"name": "hand", "parent": "root", "x": 2, "rotation": 90},
                  {"name": "aim", "parent": "root", "x": 5}],
        "slots": [{"name": "hand", "bone": "hand", "attachment": "hand"}],
        "animations": {
          "up": {"duration": 1, "bones": {"hand": {"translate": [{"time": 0, "y": 1}]}}},
          "down": {"duration": 1, "bones": {"hand": {"translate": [{"time": 0, "y": -1}]}}},
          "turn": {"duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
          "tilt": {"duration": 1, "bones": {"hand": {"rotate": [{"time": 0, "angle": 40}]}}},
          "still": {"duration": 1}
        }
      }
    }
  }
})";

class RigPoseTest : public ::testing::Test {
 protected:
  RigPoseTest() {
    std::string error;
    table = ClipTable::Parse(kRigs, "rigs", error);
    EXPECT_TRUE(table) << error;
    engine.System<AnimationLibrary>().SetTable(table);
  }
  Vector2 Origin(const Skeleton& s, int bone) {
    const Affine2& w = s.bones()[static_cast<size_t>(bone)].world;
    return {w.tx, w.ty};
  }

  Engine engine;
  std::shared_ptr<const ClipTable> table;
};

TEST_F(RigPoseTest, WorldTransformsFollowTheChainAndPartsMoveFromWhereTheSetupPutsThem) {
  Skeleton skeleton(table->FindSkeleton("arm"));
  AnimationState state(table->FindSkeleton("arm"));
  // Setup: the hand sits 2 along the root, turned a quarter; its parts stay where they are drawn.
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(Origin(skeleton, 1).x, 3.f, 1e-5f);
  const Affine2 rest = skeleton.PartTransform(1);
  EXPECT_NEAR(rest.Apply({3.f, 0.5f}).x, 3.f, 1e-5f);
  EXPECT_NEAR(rest.Apply({3.f, 0.5f}).y, 0.5f, 1e-5f);

  // Half way through "turn" the root is at 45 degrees: the hand swings up around it.
  state.SetAnimation(0, "turn", false);
  state.Update(0.5f);
  skeleton.ResetPose();
  state.ApplyPose(skeleton);
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(Origin(skeleton, 1).x, 1.f + 2.f * 0.70711f, 1e-4f);
  EXPECT_NEAR(Origin(skeleton, 1).y, 2.f * 0.70711f, 1e-4f);
  // A point drawn on the hand goes round with it.
  const Vector2 moved = skeleton.PartTransform(1).Apply({3.f, 0.f});
  EXPECT_NEAR(moved.x, 1.f + 2.f * 0.70711f, 1e-4f);
  EXPECT_NEAR(moved.y, 2.f * 0.70711f, 1e-4f);

  // A mirrored skeleton (facing left) mirrors the parts about its origin.
  skeleton.scaleX = -1.f;
  skeleton.ResetPose();
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(skeleton.PartTransform(1).Apply({3.f, 0.5f}).x, -3.f, 1e-5f);
}

TEST_F(RigPoseTest, TracksCrossfadeAndLayerByAlphaWithoutMovingTheGameBones) {
  Skeleton skeleton(table->FindSkeleton("arm"));
  AnimationState state(table->FindSkeleton("arm"));
  Bone& aim = skeleton.bones()[2];
  aim.x = 7.f;  // written by aiming code
  auto handY = [&] {
    skeleton.ResetPose();
    state.ApplyPose(skeleton);
    return skeleton.bones()[1].pose.y;
  };
  // As a skeleton animation advances its state each frame.
  auto advance = [&](float seconds) {
    state.Update(seconds);
    state.Apply();
  };
  struct Step {
    const char* what;
    float seconds;
    float handY;
  };
  state.SetAnimation(0, "up", true);
  advance(0.1f);
  EXPECT_FLOAT_EQ(handY(), 1.f);
  state.SetAnimation(0, "down", true);  // 0.2 s mix
  const Step steps[] = {{"at the switch", 0.f, 1.f}, {"half way", 0.1f, 0.f}, {"mixed", 0.1f, -1.f}};
  for (const Step& s : steps) {
    advance(s.seconds);
    EXPECT_NEAR(handY(), s.handY, 1e-5f) << s.what;
  }
  // A second track laid over the first at half strength.
  TrackEntry tilt = state.SetAnimation(1, "tilt", true);
  tilt.SetAlpha(0.5f);
  tilt.SetMixDuration(0.f);
  advance(0.f);
  skeleton.ResetPose();
  state.ApplyPose(skeleton);
  EXPECT_NEAR(skeleton.bones()[1].pose.rotation, 20.f, 1e-4f);
  EXPECT_NEAR(skeleton.bones()[1].pose.y, -1.f, 1e-5f);
  // Fading to an animation without timelines returns the bone to its setup pose.
  state.SetAnimation(0, "still", true);
  advance(0.1f);
  EXPECT_NEAR(handY(), -0.5f, 1e-5f);
  advance(0.2f);
  EXPECT_NEAR(handY(), 0.f, 1e-5f);

  skeleton.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(aim.x, 7.f);
  EXPECT_FLOAT_EQ(skeleton.BoneWorldPosition(aim).x, 8.f);
}

TEST_F(RigPoseTest, AnAnimatorsStateChangeCrossfadesTheDrawnPose) {
  GameObject* go = GameObject::Create("arm");
  auto* animator = go->AddComponent<Animator>("arm");
  ASSERT_NE(animator->skeleton(), nullptr);
  auto handY = [&] { return RigPose::Pose(nullptr, animator)->bones()[1].pose.y; };
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(handY(), 0.f);
  animator->SetTrigger("Walk");
  engine.Tick(0.02f);  // the state changes; its clip starts at the next update
  EXPECT_NEAR(handY(), 0.f, 1e-5f);
  engine.Tick(Animator::kPoseFadeSeconds / 2.f);
  EXPECT_NEAR(handY(), 0.5f, 1e-4f);
  engine.Tick(Animator::kPoseFadeSeconds / 2.f);
  EXPECT_NEAR(handY(), 1.f, 1e-5f);
  // A bare animator without a skeleton rig poses nothing.
  EXPECT_EQ(RigPose::Pose(nullptr, nullptr), nullptr);
}

}  // namespace
