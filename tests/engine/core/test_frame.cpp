// Clocks, fixed steps, scenes, pools and determinism.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Drives a real Engine by calling Tick with chosen frame times, then checks what its clocks,
// scenes, pools, random numbers and systems did. Small behaviours and systems count or log their
// own hooks, and the tests read those records between ticks. GameObject::Create takes no engine
// argument, so an Engine has to exist before it is called. Scene and prefab builders can be
// registered earlier, because they run later, when something loads or spawns. Destruction and
// scene changes take effect during a Tick, which is why the checks on them follow one.
struct StepCounter : Behaviour {
  int fixed = 0, updates = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime reads the fixed step, whatever frame time was passed to Tick.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
  }
  void Update() override { ++updates; }
};

TEST(FrameTest, FixedStepsFollowScaledTime) {
  Engine engine;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  engine.Tick(0.05f);  // Start frame: 2 steps, 0.01 carried
  engine.Tick(0.05f);  // 0.06 → 3 steps
  EXPECT_EQ(c->fixed, 5);
  engine.SetTimeScale(0.f);
  engine.Tick(0.05f);
  EXPECT_EQ(c->fixed, 5) << "no fixed steps at time scale 0";
  EXPECT_EQ(c->updates, 3) << "Update keeps running";
  // Scale 0 brings the scaled delta to zero, while the unscaled one still reports the whole frame.
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0.f);
  EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), 0.05f);
}

TEST(FrameTest, AHeldGameClockStandsStillAndLeavesTheTimeScaleAlone) {
  Engine engine;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  engine.SetTimeScale(0.5f);
  engine.Tick(0.1f);
  // 0.1 at scale 0.5 makes 0.05 of game time. Both values are taken before the hold, so any
  // movement during the held ticks shows up against them.
  const float gameTime = engine.time();
  const int fixed = c->fixed;
  engine.SetGameClockHeld(true);
  engine.Tick(0.1f);
  engine.SetTimeScale(2.f);  // the game may still change its own scale meanwhile
  engine.Tick(0.1f);
  // Exact equality is right here: a held clock adds nothing at all, so there is no rounding to
  // allow for. Update still ran in all three ticks, and unscaled time went on to 3 x 0.1.
  EXPECT_EQ(engine.time(), gameTime);
  EXPECT_EQ(c->fixed, fixed);
  EXPECT_EQ(c->updates, 3);
  EXPECT_NEAR(engine.unscaledTime(), 0.3f, 1e-6f);
  engine.SetGameClockHeld(false);
  engine.Tick(0.1f);
  // One tick of 0.1 at scale 2 adds 0.2. The 0.2 of unscaled time that passed during the hold is
  // not caught up.
  EXPECT_NEAR(engine.time(), gameTime + 0.2f, 1e-6f) << "released at the scale the game set";
}

TEST(FrameTest, LongFramesAreClampedToTheMaximumStep) {
  Engine engine;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  engine.Tick(5.f);
  // The 5 second frame is cut to a third of a second before it reaches the game clock, and 0.3333
  // / 0.02 = 16.67 leaves 16 whole steps. The real-time clock below takes the full 5 seconds.
  EXPECT_NEAR(engine.time(), 0.33333334f, 1e-6f);
  EXPECT_EQ(c->fixed, 16);
  EXPECT_NEAR(engine.realtimeSinceStartup(), 5.0, 1e-9);
  EXPECT_EQ(engine.frameCount(), 1);
}

// Logs its waking and its end under a tag. The log pointer is shared by all markers and has to be
// set before the first one wakes, since the hooks use it without a null check.
struct SceneMarker : Behaviour {
  static inline std::vector<std::string>* log = nullptr;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

TEST(SceneTest, LoadReplacesTheSceneButKeepsSurvivors) {
  std::vector<std::string> log;
  SceneMarker::log = &log;
  SceneManager::Register(901, "test.one", [](Engine&) {
    // The tag is assigned after AddComponent returns, yet the log must read "one.Awake". This
    // holds because objects built by a scene builder do not wake until the builder has finished.
    GameObject::Create("one")->AddComponent<SceneMarker>()->tag = "one";
  });
  SceneManager::Register(902, "test.two", [](Engine&) {
    GameObject::Create("two")->AddComponent<SceneMarker>()->tag = "two";
  });
  // Declared after the log, so it is destroyed before it: tearing down the engine runs OnDestroy
  // on the marker still in scene two, which writes to that vector.
  Engine engine;
  GameObject* keeper = GameObject::Create("keeper");
  engine.DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef = keeper;

  engine.scenes().LoadScene(901);
  engine.Tick(0.02f);
  ASSERT_NE(engine.Find("one"), nullptr);

  auto op = engine.scenes().LoadSceneAsync(902);
  // Without leave to activate, the load waits at 0.9 and the old scene stays up. Two ticks are run
  // so that a load which merely needs one more frame would be caught.
  op->allowSceneActivation = false;
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(engine.Find("one"), nullptr);

  bool completed = false;
  // The callback runs inside the Tick that activates the scene, while the captured local is still
  // in scope.
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  op->allowSceneActivation = true;
  engine.Tick(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(engine.Find("one"), nullptr);
  EXPECT_NE(engine.Find("two"), nullptr);
  EXPECT_TRUE(keeperRef);
  // The old scene is destroyed before the new one wakes. The keeper carries no marker, so its
  // survival is checked through the Ref instead.
  EXPECT_EQ(log, (std::vector<std::string>{"one.Awake", "one.OnDestroy", "two.Awake"}));
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 902);
}

// Counts its hooks per instance, so a reused object shows its earlier life in the numbers: a
// second spawn raises enables to 2, where a fresh copy would show 1.
struct PooledThing : Behaviour {
  int awakes = 0, enables = 0, prewarms = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void Prewarm() override { ++prewarms; }
};

TEST(PoolTest, DespawnedInstanceIsReusedByTheNextSpawn) {
  Prefabs::Register("test.pooled", [](Transform* parent) {
    GameObject* go = GameObject::Create("pooled", parent);
    go->AddComponent<PooledThing>();
    return go;
  });
  Engine engine;
  SpawnPool& pool = Pools::Get("Bullets");
  GameObject* a = pool.Spawn("test.pooled", {1, 0, 0}, Quaternions::identity);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->GetComponent<PooledThing>()->enables, 1);
  EXPECT_TRUE(pool.Despawn(a));
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = pool.Spawn("test.pooled", {2, 0, 0}, Quaternions::identity);
  // The same object comes back, enabled a second time and moved to the new position.
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetComponent<PooledThing>()->enables, 2);
  EXPECT_EQ(b->transform()->position(), Vector3(2, 0, 0));
  // An object the pool did not spawn is refused, and the count stays at the one live instance.
  EXPECT_FALSE(pool.Despawn(GameObject::Create("stranger")));
  EXPECT_EQ(pool.spawnedCount(), 1);
}

TEST(PoolTest, DestroyedInstanceLeavesThePool) {
  Prefabs::Register("test.pooled2", [](Transform* parent) { return GameObject::Create("p2", parent); });
  Engine engine;
  SpawnPool& pool = Pools::Get("Effects");
  GameObject* a = pool.Spawn("test.pooled2");
  engine.Destroy(a);
  engine.Tick(0.02f);
  // The pool drops an instance that was destroyed behind its back, so the next Spawn must build a
  // new one and not hand out the dead pointer.
  EXPECT_EQ(pool.spawnedCount(), 0);
  EXPECT_NE(pool.Spawn("test.pooled2"), nullptr);
}

// Instances leaving the middle of the spawned ones, by despawn or destruction, leave the others
// spawned and each of them despawnable once.
TEST(PoolTest, InstancesLeavingInAnyOrderLeaveTheOthersSpawned) {
  Prefabs::Register("test.pooled3", [](Transform* parent) { return GameObject::Create("p3", parent); });
  Engine engine;
  SpawnPool& pool = Pools::Get("Effects");
  std::vector<GameObject*> live;
  for (int i = 0; i < 6; ++i) live.push_back(pool.Spawn("test.pooled3"));
  EXPECT_TRUE(pool.Despawn(live[1]));
  // live[0] dangles after the next Tick, so it is left out of all the later checks.
  engine.Destroy(live[0]);
  engine.Tick(0.02f);
  EXPECT_TRUE(pool.Despawn(live[5]));
  EXPECT_FALSE(pool.Despawn(live[5])) << "already back";
  // Six spawned, less 1 and 5 despawned and 0 destroyed, leaves 2, 3 and 4.
  EXPECT_EQ(pool.spawnedCount(), 3);
  for (int i : {2, 3, 4}) EXPECT_TRUE(pool.IsSpawned(live[i])) << i;
  EXPECT_TRUE(pool.Despawn(live[3]));
  // The free ones are now 1, 5 and 3, in the order they were given back.
  GameObject* again = pool.Spawn("test.pooled3");
  EXPECT_EQ(again, live[3]) << "the latest given back comes out first";
  pool.DespawnAll();
  EXPECT_EQ(pool.spawnedCount(), 0);
  for (int i : {2, 3, 4}) EXPECT_FALSE(pool.IsSpawned(live[i])) << i;
}

// Instances made ahead come out as instances made on demand would: after those already given
// back (the latest first), in the order they were made; and they wake only when spawned.
TEST(PoolTest, PreloadedInstancesAreHandedOutAfterTheFreeOnesInTheOrderTheyWereMade) {
  Prefabs::Register("test.preloaded", [](Transform* parent) {
    GameObject* go = GameObject::Create("preloaded", parent);
    go->AddComponent<PooledThing>();
    return go;
  });
  Engine engine;
  SpawnPool& pool = Pools::Get("Others");
  GameObject* back1 = pool.Spawn("test.preloaded");
  GameObject* back2 = pool.Spawn("test.preloaded");
  pool.Despawn(back1);
  pool.Despawn(back2);
  std::vector<PooledThing*> made;
  // Preload adds three new instances even though two are already free, which makes five.
  pool.Preload("test.preloaded", 3);
  // Passing true includes inactive objects, which all five are. The results come in the order of
  // making: back1, back2, then the three preloaded ones at 2 to 4.
  engine.FindObjectsOfType(made, true);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[2]->enables, 0) << "made inactive";
  EXPECT_EQ(pool.freeCount("test.preloaded"), 5);
  EXPECT_EQ(pool.Spawn("test.preloaded"), back2);
  EXPECT_EQ(pool.Spawn("test.preloaded"), back1);
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(pool.Spawn("test.preloaded"), made[i]->gameObject()) << i;
  EXPECT_EQ(made[2]->enables, 1);
  EXPECT_EQ(pool.freeCount("test.preloaded"), 0);
}

// Every part of an instance made ahead, its children's too, makes its room once, still asleep.
TEST(PoolTest, PreloadedInstancesArePrewarmedWholeWithoutWaking) {
  Prefabs::Register("test.prewarmed", [](Transform* parent) {
    GameObject* go = GameObject::Create("prewarmed", parent);
    go->AddComponent<PooledThing>();
    GameObject::Create("part", go->transform())->AddComponent<PooledThing>();
    return go;
  });
  Engine engine;
  Pools::Get("Others").Preload("test.prewarmed", 2);
  std::vector<PooledThing*> made;
  engine.FindObjectsOfType(made, true);
  // Two instances, each with a root and a child part.
  ASSERT_EQ(made.size(), 4u);
  for (const PooledThing* thing : made) {
    EXPECT_EQ(thing->prewarms, 1) << thing->gameObject()->name();
    // Adding the two counts lets one check cover both hooks, as neither can be negative.
    EXPECT_EQ(thing->awakes + thing->enables, 0) << thing->gameObject()->name();
  }
}

// Moves by random steps; used to compare two runs.
struct Wanderer : Behaviour {
  void FixedUpdate() override {
    // Each step makes two draws from the shared random stream, so the position depends on the seed
    // and also on how many wanderers drew before this one, and in what order.
    Vector3 p = transform()->position();
    p.x += Random::Range(-1.f, 1.f) * Time::deltaTime();
    p.y += static_cast<float>(Random::Range(0, 3)) * Time::deltaTime();
    transform()->SetPosition(p);
  }
  void Update() override {
    // The spawner test comes first, so sparks make no draw here and spawn nothing themselves. That
    // keeps growth to the three original wanderers: about 3 x 300 x 0.05 = 45 sparks in a run.
    if (spawner && Random::value() < 0.05f) GameObject::Create("spark")->AddComponent<Wanderer>();
  }
  bool spawner = false;
};

// Plays 300 frames with a fresh engine and returns x and y of each wanderer. The engine is local,
// so runs do not overlap. The values stay in the order the search returns them, so a change in
// object order counts as a difference too.
std::vector<float> RunScripted(uint64_t seed) {
  Engine engine(EngineSettings{.seed = seed});
  for (int i = 0; i < 3; ++i) GameObject::Create("w")->AddComponent<Wanderer>()->spawner = true;
  // Uneven frame times vary the number of fixed steps: the first frame of 0.016 is too short for
  // one, while 0.1 holds several.
  const float dts[] = {0.016f, 0.033f, 0.02f, 0.1f, 0.007f};
  for (int i = 0; i < 300; ++i) engine.Tick(dts[i % 5]);
  std::vector<float> state;
  std::vector<Wanderer*> all;
  engine.FindObjectsOfType(all);
  for (Wanderer* w : all) {
    state.push_back(w->transform()->position().x);
    state.push_back(w->transform()->position().y);
  }
  return state;
}

TEST(DeterminismTest, SameSeedAndDtSequenceGiveTheSameState) {
  auto a = RunScripted(42), b = RunScripted(42), c = RunScripted(43);
  // The three original wanderers alone give 6 floats, so more than 6 proves that sparks were
  // spawned and the comparison covers objects made during the run.
  EXPECT_GT(a.size(), 6u);
  EXPECT_EQ(a, b);
  // Guards against a seed that is ignored, which would let the check above pass for nothing.
  EXPECT_NE(a, c);
}

TEST(RandomTest, RangesHoldTheirBounds) {
  RandomGenerator r(7);
  bool sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer range leaves out its upper bound, so 3 to 6 yields 3, 4 or 5. The float range
    // below may reach its bound.
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    float f = r.Range(-2.f, 2.f);
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 2.f);
    Vector2 c = r.insideUnitCircle();
    // The small excess over 1 allows for rounding in the length.
    ASSERT_LE(glm::length(c), 1.0001f);
    sawMax = sawMax || v == 5;
  }
  EXPECT_TRUE(sawMax);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(r.Range(4, 4), 4);
}

}  // namespace

namespace {

// Sorts ahead of CreatorSystem, 10 against 20, so adding it to the list at once would push the
// running creator one place on and the walk would meet it again.
struct LateSystem : EngineSystem {
  explicit LateSystem(Engine&) {}
  int Order() const override { return 10; }
  void PostUpdate() override { ++runs; }
  int runs = 0;
};

struct CreatorSystem : EngineSystem {
  explicit CreatorSystem(Engine& e) : engine(e) {}
  int Order() const override { return 20; }
  void PostUpdate() override {
    ++runs;
    // On later ticks this finds the system already made, which is why the same LateSystem is still
    // there to be counted in the second tick.
    engine.System<LateSystem>();  // created mid-walk, sorts before this one
  }
  Engine& engine;
  int runs = 0;
};

TEST(SystemTest, ASystemCreatedDuringASlotJoinsAfterTheWalk) {
  Engine engine;
  auto& creator = engine.System<CreatorSystem>();
  engine.Tick(0.02f);
  EXPECT_EQ(creator.runs, 1) << "the walking system must not run twice";
  auto* late = engine.FindSystem<LateSystem>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->runs, 0);
  engine.Tick(0.02f);
  EXPECT_EQ(creator.runs, 2);
  // From the second tick it takes part in the walk, so it has run once against the creator's two.
  EXPECT_EQ(late->runs, 1);
}

// A system is called in the slots it has work in: its own overrides, one it inherits from a
// base of its own, and one it keeps private.
struct SlotCounts {
  int fixed = 0, pre = 0, post = 0, late = 0, endOfFrame = 0, frameEnd = 0;
};
struct LateBase : EngineSystem {
  void LateUpdate() override { ++counts.late; }
  SlotCounts counts;
};
// Mixes the three cases: FixedStep and FrameEnd are its own, LateUpdate comes from LateBase, and
// PreUpdate is private.
struct Worker : LateBase {
  explicit Worker(Engine&) {}
  void FixedStep(float) override { ++counts.fixed; }
  void FrameEnd() override { ++counts.frameEnd; }

 private:
  void PreUpdate() override { ++counts.pre; }
};

TEST(SystemTest, SystemsAreCalledInTheSlotsTheyWorkIn) {
  // The mask is worked out from the type at compile time, with no system built. An override missed
  // here would be a slot the engine leaves out for that system.
  static_assert(EngineSystem::HooksOf<Worker>() ==
                (EngineSystem::kFixedStepHook | EngineSystem::kPreUpdateHook | EngineSystem::kLateUpdateHook |
                 EngineSystem::kFrameEndHook));
  static_assert(EngineSystem::HooksOf<LateSystem>() == EngineSystem::kPostUpdateHook);
  Engine engine;
  auto& worker = engine.System<Worker>();
  for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  // Each tick of 0.02 holds exactly one fixed step, so all four counts match the number of ticks.
  EXPECT_EQ(worker.counts.fixed, 3);
  EXPECT_EQ(worker.counts.pre, 3);
  EXPECT_EQ(worker.counts.late, 3);
  EXPECT_EQ(worker.counts.frameEnd, 3);
}

}  // namespace

namespace {

// Records which engine is current while its own object is being destroyed. The seen pointer must
// be set before that, as the hook writes through it unchecked.
struct CurrentAtDestroy : Behaviour {
  Engine** seen = nullptr;
  void OnDestroy() override { *seen = Engine::TryCurrent(); }
};

TEST(CurrentEngineTest, IsTheLatestLiveEngineWhateverOrderTheyGoIn) {
  auto a = std::make_unique<Engine>();
  auto b = std::make_unique<Engine>();
  auto c = std::make_unique<Engine>();
  EXPECT_EQ(Engine::TryCurrent(), c.get());
  // Removing an engine from the middle leaves the latest one current. When c goes next, the answer
  // has to skip the dead b and fall back to a.
  b.reset();
  EXPECT_EQ(Engine::TryCurrent(), c.get());
  c.reset();
  EXPECT_EQ(Engine::TryCurrent(), a.get()) << "not the engine destroyed before it";

  // An engine torn down while another is current talks to itself, then hands back.
  Engine* seen = nullptr;
  // The probe is made in a by name, before d exists, so it belongs to the older engine when d
  // becomes current.
  a->CreateGameObject("probe")->AddComponent<CurrentAtDestroy>()->seen = &seen;
  auto d = std::make_unique<Engine>();
  // The address is kept because a.get() is null after the reset. It is compared and not followed.
  Engine* dying = a.get();
  a.reset();
  EXPECT_EQ(seen, dying);
  EXPECT_EQ(Engine::TryCurrent(), d.get());
  d.reset();
  EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

}  // namespace
