// Loading the clip table: the shipped content, and the messages for broken files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorData.h"
#include "engine/animation/ClipTable.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(ClipTableTest, ShippedContentLoadsAndHasWhatTheGameAsksFor) {
  std::string error;
  // On failure the loader returns an empty result and puts the reason in error. The check has to
  // be an ASSERT, because everything below reads through table.
  auto table = ClipTable::LoadFile(std::string(RW_CONTENT_DIR) + "/clips.json", error);
  ASSERT_TRUE(table) << error;

  // Animator rigs: the triggers game code sets and the clip events it listens for.
  struct AnimatorNeeds {
    // A rig missing from the table ends the test. A missing trigger or event is only recorded, and
    // the remaining rigs are still checked.
    const char* rig;
    std::vector<const char*> triggers;
    // Null when the rig has no event to check. The event below is then null too and is not read.
    const char* attackState;  // a state whose clip must key this event
    const char* event;
  };
  // One state is checked per rig. For b1 that is Attack2 with OnDamagingCritical, so an event lost
  // from its plain Attack clip would not show up here. Add a row when game code starts to use a
  // new rig or trigger.
  const AnimatorNeeds animators[] = {
      {"g1", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"g2", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"g3", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"s2", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"s3", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"s4", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"f1", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"s1", {"Walk", "Attack", "Dead"}, "Attack", "OnDamaging"},
      {"b1", {"Walk", "Attack", "Attack2", "Run", "Dead"}, "Attack2", "OnDamagingCritical"},
      {"b2", {"Walk", "Attack", "Attack2", "Dead"}, "Attack2", "OnDamagingCritical"},
      {"b3", {"Walk", "Attack", "Attack2", "Skill", "Dead"}, "Skill", "OnDamagingCritical"},
      {"b4", {"Walk", "atk_gun_1", "atk_gun_2", "atk_gun_3", "hit", "Run", "Dead"}, "atk_gun_3", "EndAnim"},
      {"b4_gun1", {"Attack"}, "Attack", "EndAnim"},
      {"b4_gun1_left", {"Attack"}, nullptr, nullptr},
      {"b4_gun2", {"Attack"}, "Attack", "EndAnim"},
      {"b5", {"Run", "Idle", "Skill", "Attack", "Dead"}, "Skill", "Shaking"},
      {"g3_shield", {"hit", "drop"}, nullptr, nullptr},
      {"s3_shield", {"hit", "drop"}, nullptr, nullptr},
      {"train",
       {"TakeDameNormal", "TakeDameBoss", "Die", "revival", "Run", "Stop", "open_door_run", "open_door_idle",
        "open_door_gold", "close_door_gold"},
       nullptr,
       nullptr},
      {"gate", {"open", "close"}, nullptr, nullptr},
      {"skill_shield", {"hit"}, nullptr, nullptr},
      {"banana_cat", {"hit", "run"}, nullptr, nullptr},
  };
  for (const auto& need : animators) {
    // The rig is dereferenced right below, so the ASSERT must come before the trigger loop.
    auto rig = table->FindAnimator(need.rig);
    ASSERT_TRUE(rig) << need.rig;
    for (const char* trigger : need.triggers) {
      // The lookup gives an index, negative when the name is not declared. The p >= 0 test has to
      // stand first so that parameters is not indexed with a negative number. The type is compared
      // as well, since a bool of the same name would not do as a trigger.
      const int p = rig->controller->FindParameter(trigger);
      EXPECT_TRUE(p >= 0 && rig->controller->parameters[p].type == AnimatorParameterType::Trigger)
          << need.rig << " " << trigger;
    }
    // Must come before FindState, which would otherwise be asked for a null name.
    if (!need.attackState) continue;
    // Two steps lead to the events: the state's index selects a state, and that state's clip
    // member is itself an index into the rig's clips. The ASSERT guards the first of these, as a
    // missing state would index out of range.
    const int s = rig->FindState(need.attackState);
    ASSERT_GE(s, 0) << need.rig;
    const auto& events = rig->clips[rig->states[s].clip].events;
    // One key with the right name is enough. Neither its time nor how often it appears is checked
    // here; the timing of g1's blow is measured in the next test.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == need.event; }))
        << need.rig << " " << need.attackState << " " << need.event;
  }

  // Skeleton rigs: the animations, skins and bones game code names.
  struct SkeletonNeeds {
    // An empty list asks nothing of that kind, so {"f1", {}, {}, {"aim"}} checks only that the rig
    // exists and has an aim bone.
    const char* rig;
    std::vector<const char*> animations, skins, bones;
  };
  // Shared by Type_1, Type_3 and Main, so a name added here is demanded of all three. Type_2 has a
  // list of its own.
  const std::vector<const char*> support = {"run", "idle", "aim",      "shoot",    "jump",
                                            "win", "lose", "hit_fall", "lose_idle"};
  // Some names, such as train, banana_cat and b4_gun1, are also in the animator table above: one
  // rig can carry both an animator and a skeleton, and each half is looked up separately.
  const SkeletonNeeds skeletons[] = {
      {"train", {}, {"Car_1", "Car_1_60", "Car_1_40", "Car_2", "Car_2_60", "Car_2_40", "skin-base"}, {}},
      {"train_fix", {"animation"}, {}, {}},
      {"train_bomb", {"Bomb"}, {}, {}},
      {"gun_Type_1", {"idle", "shoot", "aim"}, {"skin-base"}, {"aim"}},
      {"gun_Type_2", {"idle", "shoot", "aim"}, {"skin-base"}, {"aim"}},
      {"gun_Type_3", {"idle", "shoot", "aim"}, {"skin-base"}, {"aim"}},
      {"gun_Type_4", {"idle", "shoot", "aim"}, {"skin-base"}, {"aim"}},
      {"Type_1", support, {}, {"aim"}},
      {"Type_2", {"idleShoot", "takeGun", "hit_fall"}, {}, {"aim"}},
      {"Type_3", support, {}, {"aim"}},
      {"Main", support, {}, {"aim"}},
      {"pet", {"run", "jump"}, {"cat_1", "cat_2", "cat_3", "dog_1", "dog_2", "dog_3"}, {}},
      {"banana_cat", {}, {"body/orange", "outfit/banana"}, {}},
      {"bomb_plane", {"run"}, {}, {}},
      {"bomb_explosion", {"explosion"}, {}, {}},
      {"f1", {}, {}, {"aim"}},
      {"s1", {}, {}, {"aim"}},
      {"b4_gun1", {}, {"normal", "crash"}, {}},
      {"b4_gun2", {}, {"normal", "crash"}, {}},
  };
  for (const auto& need : skeletons) {
    auto data = table->FindSkeleton(need.rig);
    ASSERT_TRUE(data) << need.rig;
    for (const char* a : need.animations) EXPECT_TRUE(data->FindAnimation(a)) << need.rig << " " << a;
    for (const char* s : need.skins) EXPECT_TRUE(data->FindSkin(s)) << need.rig << " " << s;
    // Bones are found by index, and index 0 is a valid bone, hence the comparison with 0 instead
    // of a plain truth test as for animations and skins.
    for (const char* b : need.bones) EXPECT_GE(data->FindBoneIndex(b), 0) << need.rig << " " << b;
  }
  // A plain pointer into data reached through table, so it is used only while table is in scope.
  const AnimationData* boom = table->FindSkeleton("bomb_explosion")->FindAnimation("explosion");
  // Exactly one event is required: a second key, even another Boom, fails here. The ASSERT also
  // guards the index on the next line.
  ASSERT_EQ(boom->events.size(), 1u);
  EXPECT_EQ(boom->events[0].name, "Boom");
}

// With nothing loaded, the first lookup reads clips.json from the content folder; a shipped
// melee enemy then lands its blow about 40 % into its attack.
TEST(ClipTableTest, LibraryLoadsTheContentFolderOnFirstUse) {
  // Notes the engine time of the first OnDamaging only. The starting value -1 means no blow yet,
  // so later events cannot overwrite the first time. If the event never came, the difference
  // checked below would be negative and far from 0.36.
  struct StrikeTimer : Behaviour {
    float hitAt = -1.f;
    void OnAnimationEvent(std::string_view name) override {
      if (name == "OnDamaging" && hitAt < 0.f) hitAt = Engine::Current().time();
    }
  };
  // The content path is static and outlives this test, so the old value is kept and put back at
  // the end.
  const auto previous = Application::contentPath();
  // Has to be set before the animator is added, because no table is handed to the library here and
  // its first lookup reads from this folder.
  Application::SetContentPath(RW_CONTENT_DIR);
  {
    Engine engine;
    // Created before the first lookup, so errors logged while the table loads count towards the
    // zero expected at the end.
    LogCapture log;
    GameObject* go = GameObject::Create("g1");
    auto* animator = go->AddComponent<Animator>("g1");
    auto* timer = go->AddComponent<StrikeTimer>();
    ASSERT_TRUE(animator->valid());
    // One frame runs before the trigger, so the attack starts from an animator that is already
    // running.
    engine.Tick(0.02f);
    const float triggeredAt = engine.time();
    animator->SetTrigger("Attack");
    // 100 frames of 0.02 s make 2 s, long enough for the blow to land and for the state to return
    // to Idle by itself.
    for (int i = 0; i < 100; ++i) engine.Tick(0.02f);
    // Events can only be seen on a frame, so the tolerance is one 0.02 s frame plus a little for
    // rounding: anything from about 0.34 to 0.38 s passes.
    EXPECT_NEAR(timer->hitAt - triggeredAt, 0.36f, 0.021f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
  }
  Application::SetContentPath(previous);
}

// The messages are what a content author gets to see, so their wording and the path to the faulty
// member are pinned. Rewording one in the parser means changing it here too.
TEST(ClipTableTest, BrokenFilesNameTheMemberAndTheReason) {
  struct Case {
    const char* json;
    // Looked for anywhere in the error, so a case may leave out the leading "test.json: ".
    const char* message;
  };
  // Paths join member names with dots and give array elements by index from 0, as in
  // events[0].time. The 'duraton' case has no duration either, yet the message must name the
  // misspelt member, which is the more useful of the two. Key times must strictly increase: 0.5
  // after 0.5 is refused. Event times and bone key times are both held to the clip's length, with
  // different wording.
  const Case cases[] = {
      {R"({"rigs": {}, "extra": 1})", "test.json: (document): unknown member 'extra'"},
      {R"({"rigs": {"a": {}}})", "test.json: rigs.a: a rig needs an animator or a skeleton"},
      {R"({"rigs": {"a": {"skeleton": {"animations": {"hit": {"duration": 1, "events": [{"name": "x", "time": 2}]}}}}}})",
       "test.json: rigs.a.skeleton.animations.hit.events[0].time: 2 is outside the clip (0 to 1)"},
      {R"({"rigs": {"a": {"skeleton": {"animations": {"hit": {"duraton": 1}}}}}})",
       "rigs.a.skeleton.animations.hit: unknown member 'duraton'"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "arm", "parent": "root"}], "animations": {}}}}})",
       "rigs.a.skeleton.bones[0]: parent 'root' must be a bone listed before this one"},
      {R"({"rigs": {"a": {"skeleton": {"skins": {"red": {"hat": {"hat": "h"}}}, "animations": {}}}}})",
       "rigs.a.skeleton.skins.red.hat: unknown slot 'hat'"},
      {R"({"rigs": {"a": {"animator": {"controller": "none", "clips": {}}}}})",
       "rigs.a.animator.controller: unknown controller 'none'"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}}}},
          "rigs": {"a": {"animator": {"controller": "c", "clips": {"Walk": {"length": 1}}}}}})",
       "rigs.a.animator.clips: state 'Idle' of controller 'c' plays clip 'Idle', which this rig does not define"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}}}},
          "rigs": {"a": {"animator": {"controller": "c", "clips": {"Idle": {"length": 0}}}}}})",
       "rigs.a.animator.clips.Idle: length must be greater than 0"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {"next": "Gone"}}}}, "rigs": {}})",
       "controllers.c.states.Idle.next: unknown state 'Gone'"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}}, "transitions": [{"to": "Idle"}]}},
          "rigs": {}})",
       "controllers.c.transitions[0]: a transition needs a trigger or a condition"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}},
          "transitions": [{"when": {"angry": true}, "to": "Idle"}]}}, "rigs": {}})",
       "controllers.c.transitions[0].when.angry: 'angry' is not a declared bool"},
      {R"({"rigs": {"a": {"skeleton": {"animations": {"hit": {"duration": "long"}}}}}})",
       "rigs.a.skeleton.animations.hit.duration: must be a number"},
      {R"({"rigs": )", "test.json: not valid JSON"},
      // Bone timelines: the bone, the key's time and order, its value and curve.
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "root"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"rotate": [{"time": 0, "angle": 5}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg: the rig has no bone named 'leg'"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"rotate": [{"time": 0, "angle": 5}, {"time": 1.5, "angle": 0}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg.rotate[1].time: 1.5 is outside the animation (0 to 1)"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"translate": [{"time": 0.5, "x": 1}, {"time": 0.5, "x": 0}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg.translate[1].time: 0.5 is not after the previous key's time (0.5)"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"rotate": [{"time": 0}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg.rotate[0]: missing member 'angle'"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"scale": [{"time": 0, "x": 2, "curve": "bouncy"}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg.scale[0].curve: must be \"linear\", \"stepped\" or \"smooth\""},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"spin": [{"time": 0, "angle": 1}]}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg: unknown member 'spin'"},
      {R"({"rigs": {"a": {"skeleton": {"bones": [{"name": "leg"}], "animations": {"walk": {"duration": 1,
          "bones": {"leg": {"rotate": []}}}}}}}})",
       "rigs.a.skeleton.animations.walk.bones.leg.rotate: must be a non-empty array of keys"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}}}},
          "rigs": {"a": {"animator": {"controller": "c", "clips": {"Idle": {"length": 1,
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 1}]}}}}}}}})",
       "rigs.a.animator.clips.Idle.bones: moves bones, but the rig has no skeleton with bones"},
      {R"({"controllers": {"c": {"default": "Idle", "states": {"Idle": {}}}},
          "rigs": {"a": {"skeleton": {"bones": [{"name": "root"}], "animations": {}},
                         "animator": {"controller": "c", "clips": {"Idle": {"length": 1,
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 1}]}}}}}}}})",
       "rigs.a.animator.clips.Idle.bones.arm: the rig has no bone named 'arm'"},
  };
  // Only EXPECTs are used, so one wrong message does not hide the others. A fresh error string per
  // case keeps an earlier message from satisfying a later one.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ClipTable::Parse(c.json, "test.json", error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  // A file that cannot be opened is reported under its path. Here the whole text is compared, so
  // nothing may be added before or after it.
  std::string error;
  EXPECT_FALSE(ClipTable::LoadFile("/nonexistent/clips.json", error));
  EXPECT_EQ(error, "/nonexistent/clips.json: cannot be opened");
}

}  // namespace
