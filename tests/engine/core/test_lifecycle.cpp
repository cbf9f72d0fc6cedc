// Hook order and lifetime of game objects and behaviours.

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace {

// Records hook calls as text lines and compares them with the exact order expected, so both a
// missing call and an extra one fail a test. Each Recorder adds "tag.Hook" to this one shared
// journal; the tests clear it after their setup, act on objects or call Tick, then compare. Hooks
// for waking, enabling and disabling run inside the call that causes them, while Start and the
// update hooks wait for a Tick. Later tests add behaviours that switch others on or off in the
// middle of a walk, to check the order of ticking under change.
std::vector<std::string> journal;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { journal.push_back(tag_ + ".Awake"); }
  void OnEnable() override { journal.push_back(tag_ + ".OnEnable"); }
  void Start() override { journal.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { journal.push_back(tag_ + ".FixedUpdate"); }
  void Update() override { journal.push_back(tag_ + ".Update"); }
  void LateUpdate() override { journal.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The engine outlives the test body, so its teardown may still add OnDestroy lines to the global
  // journal. Clearing here keeps them out of the next test.
  void SetUp() override { journal.clear(); }
  Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, ObjectCreatedActiveGetsAwakeEnableNowAndStartBeforeFirstTick) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("A");
  go->AddComponent<Recorder>("B");
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  journal.clear();
  engine.Tick(0.02f);
  // The frame goes hook by hook and not object by object: both behaviours finish one hook before
  // either gets the next. A tick of 0.02 holds one fixed step, hence one FixedUpdate each.
  EXPECT_EQ(journal, (Journal{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                              "A.LateUpdate", "B.LateUpdate"}));
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Start"), 0) << "Start runs once";
}

TEST_F(LifecycleTest, ObjectActivatedLaterWaitsForActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  engine.Tick(0.02f);
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  // Both hooks run inside SetActive, without waiting for a tick. Start does wait, and comes first
  // in the tick checked at the end.
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
  journal.clear();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnEnable"})) << "Awake only once";
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(journal.front(), "A.Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorTicks) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("A");
  r->SetEnabled(false);
  go->SetActive(true);
  engine.Tick(0.02f);
  // Waking depends on the object being active and not on the component being enabled, so Awake
  // runs here while OnEnable and Start are held back.
  EXPECT_EQ(journal, (Journal{"A.Awake"}));
  journal.clear();
  r->SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"A.OnEnable"}));
  journal.clear();
  engine.Tick(0.02f);
  // The Start held back earlier runs now, before the first update hook.
  EXPECT_EQ(journal, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentOnlyChangesItsFlag) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>("C");
  // Its own flag is on, but the inactive parent decides. For the same reason the two calls below
  // run no hooks, and the child wakes when the parent is switched on.
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(false);
  child->SetActive(true);
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDisablesNowAndDestroysAtEndOfFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("A");
  GameObject* child = GameObject::Create("c", go->transform());
  child->AddComponent<Recorder>("C");
  engine.Tick(0.02f);
  journal.clear();
  // A Ref turns false once its object is gone, so it can be tested after the destruction, where
  // the raw pointers no longer may be used.
  Ref<GameObject> ref = go;
  Ref<GameObject> childRef = child;
  engine.Destroy(go);
  // Disabling goes from the child up to the parent, while OnDestroy below goes from the parent
  // down.
  EXPECT_EQ(journal, (Journal{"C.OnDisable", "A.OnDisable"}));
  EXPECT_TRUE(ref) << "alive until the end of the frame";
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(journal, (Journal{"A.OnDestroy", "C.OnDestroy"})) << "no tick after Destroy";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, NeverActiveObjectGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  // OnDestroy is paired with Awake: an object that did not wake has nothing to undo.
  // DestroyImmediate acts within the call, so no tick is needed before the check.
  engine.DestroyImmediate(go);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, TimedDestroyWaitsScaledTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  engine.Destroy(go, 0.1f);
  // Four ticks make 0.08, still short of 0.1; the fifth reaches it and the object goes in that
  // same frame.
  for (int i = 0; i < 4; ++i) engine.Tick(0.02f);
  EXPECT_TRUE(ref);
  engine.Tick(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PrefabTreeIsConfiguredBeforeAwake) {
  struct Configured : Behaviour {
    int value = 0;
    // Three outcomes can be told apart: -1 if Awake did not run, 0 if it ran before the builder
    // set value, 7 if it ran after.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Prefabs::Register("test.configured", [](Transform* parent) {
    GameObject* root = GameObject::Create("root", parent);
    auto* c = root->AddComponent<Configured>();
    c->value = 7;
    return root;
  });
  GameObject* go = Prefabs::Instantiate("test.configured", Vector3(1, 2, 3), Quaternions::identity);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  // Started just before the failing call, so the one error counted is from the unknown prefab
  // name.
  LogCapture log;
  EXPECT_EQ(Prefabs::Instantiate("test.missing"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("A");
  go->SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), r);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsBeforeItsFirstTick) {
  struct Spawner : Behaviour {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>("L");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.Tick(0.02f);
  // The new behaviour wakes inside AddComponent, then starts and joins the LateUpdate of the same
  // frame. It gets no Update in this frame, since it was added while that walk was under way.
  EXPECT_EQ(journal, (Journal{"L.Awake", "L.OnEnable", "L.Start", "L.LateUpdate"}));
}

// Ticks go to the enabled behaviours only, and one enabled again (by its object, by itself,
// after its object was torn down around it) ticks in its old place among the others.
TEST_F(LifecycleTest, BehavioursEnabledAgainTickInTheOrderTheyWereMade) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>("A");
  GameObject* b = GameObject::Create("b");
  auto* rb = b->AddComponent<Recorder>("B");
  GameObject* c = GameObject::Create("c");
  c->AddComponent<Recorder>("C");
  GameObject* d = GameObject::Create("d");
  d->AddComponent<Recorder>("D");
  engine.Tick(0.02f);
  // Three ways to leave the walk: A through its object, B by its own flag, C by destruction. C
  // sits between the others, so closing its gap moves D and must not disturb the order.
  a->SetActive(false);
  rb->SetEnabled(false);
  engine.Destroy(c);
  engine.Tick(0.02f);  // the destroyed one's place is closed up at the end of this frame
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(journal, (Journal{"D.FixedUpdate", "D.Update", "D.LateUpdate"}));
  rb->SetEnabled(true);
  a->SetActive(true);
  journal.clear();
  engine.Tick(0.02f);
  // A and B are back ahead of D although they were enabled later, and neither starts a second
  // time.
  EXPECT_EQ(journal, (Journal{"A.FixedUpdate", "B.FixedUpdate", "D.FixedUpdate", "A.Update", "B.Update",
                              "D.Update", "A.LateUpdate", "B.LateUpdate", "D.LateUpdate"}));
}

// A behaviour destroyed on its own leaves its object's hooks: the ones beside it, before and
// after, still hear the object go and come back, in their order.
TEST_F(LifecycleTest, BehaviourDestroyedAloneHearsNoMoreOfItsObject) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("A");
  auto* b = go->AddComponent<Recorder>("B");
  go->AddComponent<Recorder>("C");
  engine.Tick(0.02f);
  engine.Destroy(b);
  engine.Tick(0.02f);
  journal.clear();
  go->SetActive(false);
  go->SetActive(true);
  // B stood between the two, so this would show a skipped neighbour as well as a call to the
  // destroyed one.
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "C.OnDisable", "A.OnEnable", "C.OnEnable"}));
  journal.clear();
  engine.DestroyImmediate(go);
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
}

// An object being destroyed ticks no more in its last frame, even a behaviour that an OnDisable
// on it switched back on after its own OnDisable ran.
class ReEnabler : public Behaviour {
 public:
  Behaviour* target = nullptr;
  void OnDisable() override {
    target->SetEnabled(false);
    target->SetEnabled(true);
  }
};

TEST_F(LifecycleTest, ObjectBeingDestroyedTicksNoMoreEvenIfSwitchedBackOn) {
  GameObject* parent = GameObject::Create("parent");
  auto* enabler = parent->AddComponent<ReEnabler>();
  GameObject* child = GameObject::Create("child", parent->transform());
  enabler->target = child->AddComponent<Recorder>("C");
  engine.Tick(0.02f);
  // The child is disabled before the parent, so the target's OnDisable has already run when the
  // enabler turns it back on. Being enabled again must not bring it into the next tick.
  engine.Destroy(parent);
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(journal, (Journal{"C.OnDestroy"}));
}

// Long runs of idle behaviours (a pool's instances) are passed over without losing the ones
// between or after them, nor one an earlier behaviour enables during the same walk.
class Enabler : public Behaviour {
 public:
  Behaviour* target = nullptr;
  void Update() override {
    journal.push_back("enabler.Update");
    // The target is null during the first tick, when all the recorders still have to start.
    if (target) target->SetEnabled(true);
  }
};

TEST_F(LifecycleTest, BehavioursAmongLongIdleRunsTickInOrder) {
  GameObject* go = GameObject::Create("a");
  auto* enabler = go->AddComponent<Enabler>();
  std::vector<Recorder*> all;
  for (int i = 0; i < 40; ++i) all.push_back(go->AddComponent<Recorder>(std::to_string(i)));
  engine.Tick(0.02f);
  // This leaves idle runs of 9, 28 and, with 25 switched on during the walk, 14 and 13 between the
  // ticking ones.
  for (int i = 0; i < 40; ++i) all[i]->SetEnabled(i == 9 || i == 10 || i == 39);
  enabler->target = all[25];
  journal.clear();
  engine.Tick(0.02f);
  const Journal updates = [] {
    Journal u;
    for (const std::string& line : journal)
      if (line.find(".Update") != std::string::npos) u.push_back(line);
    return u;
  }();
  // 25 was off when the walk began but lies after the enabler, so it ticks in the same frame.
  EXPECT_EQ(updates, (Journal{"enabler.Update", "9.Update", "10.Update", "25.Update", "39.Update"}));
}

// The same across the 64-entry words the walk reads the ticking flags in: entries on either side
// of a word's edge, a whole idle word, and one switched on and one switched off by an earlier
// behaviour during the walk.
class Switcher : public Behaviour {
 public:
  Behaviour* on = nullptr;
  Behaviour* off = nullptr;
  void Update() override {
    journal.push_back("switcher.Update");
    if (on) on->SetEnabled(true);
    if (off) off->SetEnabled(false);
  }
};

TEST_F(LifecycleTest, BehavioursTickInOrderAcrossTheWordsOfTheirFlags) {
  GameObject* go = GameObject::Create("a");
  auto* switcher = go->AddComponent<Switcher>();  // first in the walk
  std::vector<Recorder*> all;
  for (int i = 0; i < 200; ++i) all.push_back(go->AddComponent<Recorder>(std::to_string(i)));
  engine.Tick(0.02f);
  // The switcher was added first, so counting it as entry 0 puts recorder i at entry i + 1.
  // Recorder 62 is then entry 63, the last of the first word, and recorder 63 is entry 64, the
  // first of the next. 127 and 128 fall at the start of the third word.
  const std::vector<int> ticking = {0, 62, 63, 64, 127, 128, 199};
  for (int i = 0; i < 200; ++i)
    all[i]->SetEnabled(std::find(ticking.begin(), ticking.end(), i) != ticking.end());
  switcher->on = all[150];
  // 128 is on when the walk starts and off by the time it is reached, so it must not tick. 150 is
  // the opposite case in the same word, so flags copied before the walk would get both wrong.
  switcher->off = all[128];
  journal.clear();
  engine.Tick(0.02f);
  Journal updates;
  for (const std::string& line : journal)
    if (line.find(".Update") != std::string::npos) updates.push_back(line);
  EXPECT_EQ(updates, (Journal{"switcher.Update", "0.Update", "62.Update", "63.Update", "64.Update", "127.Update",
                              "150.Update", "199.Update"}));
}

}  // namespace

namespace {

// Overrides the frame loop must still call: one private, one inherited from a middle class.
class PrivateTicker : public engine::Behaviour {
 public:
  int updates = 0, lates = 0, fixeds = 0;

 private:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
  void FixedUpdate() override { ++fixeds; }
};
class MiddleTicker : public engine::Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
// Overrides nothing itself; its Update is the one from MiddleTicker, and a check of this class's
// own members alone would miss it.
class LeafTicker : public MiddleTicker {};

TEST(TickListTest, PrivateAndInheritedOverridesAreTicked) {
  engine::Engine engine;
  auto* p = engine::GameObject::Create("p")->AddComponent<PrivateTicker>();
  auto* leaf = engine::GameObject::Create("l")->AddComponent<LeafTicker>();
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(p->lates, 2);
  EXPECT_EQ(p->fixeds, 2);
  EXPECT_EQ(leaf->updates, 2);
  // The mask holds the inherited Update and leaves out the hooks that neither class overrides.
  EXPECT_EQ(engine::Behaviour::TickHooksOf<LeafTicker>(), engine::Behaviour::kUpdateHook);
}

}  // namespace
