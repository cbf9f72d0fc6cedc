// Trigger Enter/Stay/Exit: when they fire, who hears them, and what callbacks may safely do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physics_test::Journal;
using physics_test::PhysicsTest;
using physics_test::Probe;

namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnceWhenTheyPart) {
  GameObject* a = Ball("a", {0, 0, 0});
  Ball("b", {5, 0, 0});
  // Step() returns the messages of its own step; at 5 apart the balls are silent.
  EXPECT_EQ(Step(), Journal{});

  a->transform()->SetPosition({4.2f, 0, 0});
  // The step that finds the contact sends Enter alone; Stay begins with the next one. Likewise the
  // step that ends it sends Exit without a last Stay.
  EXPECT_EQ(Step(), (Journal{"a.Enter(b)", "b.Enter(a)"}));
  EXPECT_EQ(Step(), (Journal{"a.Stay(b)", "b.Stay(a)"}));
  EXPECT_EQ(Step(), (Journal{"a.Stay(b)", "b.Stay(a)"}));

  a->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(Step(), (Journal{"a.Exit(b)", "b.Exit(a)"}));
  EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, StayComesOncePerFixedStepNotPerFrame) {
  Ball("a", {0, 0, 0});
  Ball("b", {0.5f, 0, 0});
  journal.clear();
  engine.Tick(0.1f);  // five fixed steps in one frame
  // The first of the five steps finds the contact and sends Enter, and the other four send Stay: 1
  // + 4.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Enter(b)"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Stay(b)"), 4);
  journal.clear();
  // A frame shorter than the 0.02 s step saves up its time; two frames of 0.01 s make one step
  // together, hence a single Stay for each side.
  engine.Tick(0.01f);  // no step this frame
  engine.Tick(0.01f);  // one step
  EXPECT_EQ(journal, (Journal{"a.Stay(b)", "b.Stay(a)"}));
}

// Every way a collider can leave the world ends its contacts with one Exit on both sides,
// and coming back while still overlapping gives a fresh Enter on the next step.
TEST_F(TriggerTest, LeavingTheWorldEndsContactsWithExitAndComingBackEntersAgain) {
  struct Case {
    const char* name;
    // Called between steps, with the mover as its argument.
    std::function<void(GameObject*)> leave;
    std::function<void(GameObject*)> comeBack;  // null when there is no way back
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject* g) { g->SetActive(false); }, [](GameObject* g) { g->SetActive(true); }},
      {"parent deactivated", [](GameObject* g) { g->transform()->parent()->gameObject()->SetActive(false); },
       [](GameObject* g) { g->transform()->parent()->gameObject()->SetActive(true); }},
      {"object destroyed", [](GameObject* g) { engine::Destroy(g); }, nullptr},
      {"collider destroyed", [this](GameObject* g) { engine.Destroy(g->GetComponent<Collider>()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder is there for the case that deactivates the parent; the others simply ignore it.
    GameObject* holder = GameObject::Create("holder");
    GameObject* mover = Ball("mover", {0, 0, 0});
    mover->transform()->SetParent(holder->transform());
    GameObject* gate = Ball("gate", {0.5f, 0, 0});
    // Two steps, so the contact is past its Enter and into Stay before it is broken.
    Step();
    Step();

    journal.clear();
    // The journal is read before another step runs, so the Exit has to be sent from inside this
    // call and not left for the next contact search.
    c.leave(mover);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gate.Exit(mover)"), 1) << "Exit at once";
    EXPECT_EQ(Step(), Journal{}) << "and nothing more";

    if (c.comeBack) {
      // An empty std::function tests false, which skips this part for destroyed objects and
      // colliders.
      c.comeBack(mover);
      EXPECT_EQ(Step(), (Journal{"gate.Enter(mover)", "mover.Enter(gate)"}));
    }
    // The next case puts its balls in the same places, so leftovers would add contacts of their
    // own.
    engine.DestroyImmediate(holder);
    engine.DestroyImmediate(gate);
  }
}

TEST_F(TriggerTest, MessagesReachDisabledBehavioursAndTheBodyOwner) {
  GameObject* ship = GameObject::Create("ship");
  // The ship has a body but no collider; its child "hull" has the collider. The body's object
  // hears the hull's contacts as well, even through a disabled probe. The other side gets one
  // Enter, which names the hull and not the ship.
  ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Probe* shipProbe = Listen(ship);
  shipProbe->SetEnabled(false);
  GameObject* hull = GameObject::Create("hull", ship->transform());
  hull->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  Listen(hull);
  Ball("mine", {0.5f, 0, 0});

  EXPECT_EQ(Step(), (Journal{"hull.Enter(mine)", "mine.Enter(hull)", "ship.Enter(mine)"}));
}

// Who hears a message is decided when it is sent: behaviours added since the last step, or by a
// callback during the very message, hear it; one being destroyed does not; crowds of listeners
// hear it in component order.
TEST_F(TriggerTest, MessagesReachTheBehavioursTheObjectHasWhenTheyAreSent) {
  GameObject* a = Ball("a", {0, 0, 0});
  GameObject* b = Ball("b", {0.5f, 0, 0});
  Step();
  Probe* second = Listen(a);
  // The tag replaces the object's name in the journal, which tells several probes on one object
  // apart.
  second->tag = "a2";
  EXPECT_EQ(Step(), (Journal{"a.Stay(b)", "a2.Stay(b)", "b.Stay(a)"}));

  Probe* third = nullptr;
  second->onStay = [&](Collider*) {
    // Adds the third probe once, from within the Stay being sent. It comes after the second in
    // component order, so that same message still has to reach it. Growing the component list must
    // not upset the delivery under way.
    if (!third) (third = Listen(a))->tag = "a3";
  };
  EXPECT_EQ(Step(), (Journal{"a.Stay(b)", "a2.Stay(b)", "a3.Stay(b)", "b.Stay(a)"}));

  second->onStay = nullptr;
  // Destroy is requested between steps, and the probe must be passed over from the very next
  // message on.
  engine.Destroy(second);
  EXPECT_EQ(Step(), (Journal{"a.Stay(b)", "a3.Stay(b)", "b.Stay(a)"}));

  // Brings b to seven listeners. The last seven journal entries are then b's own and must follow
  // the order in which the probes were added.
  for (int i = 2; i <= 7; ++i) Listen(b)->tag = "b" + std::to_string(i);
  Step();
  EXPECT_EQ(std::vector(journal.end() - 7, journal.end()),
            (Journal{"b.Stay(a)", "b2.Stay(a)", "b3.Stay(a)", "b4.Stay(a)", "b5.Stay(a)", "b6.Stay(a)", "b7.Stay(a)"}));
}

TEST_F(TriggerTest, PairsNeedATriggerButNoRigidBody) {
  Crate("wall", {0, 0, 0}, {1, 1, 1});
  Crate("crate", {0.5f, 0, 0}, {1, 1, 1});
  EXPECT_EQ(Step(), Journal{}) << "two solid colliders never report";

  Crate("zone", {0, 0.5f, 0}, {1, 1, 1}, true);
  // The zone overlaps both solids, giving two pairs and four messages; the wall and the crate
  // still say nothing to each other.
  EXPECT_EQ(Step(), (Journal{"crate.Enter(zone)", "wall.Enter(zone)", "zone.Enter(crate)", "zone.Enter(wall)"}));
}

TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyNeverTouchEachOther) {
  GameObject* ship = Ball("ship", {0, 0, 0});
  // A second collider on the same object, overlapping its ball. The turret below is a separate
  // object, but as a child of the ship it belongs to the ship's body. Both kinds of pair overlap
  // and must stay silent.
  ship->AddComponent<BoxCollider>();
  ship->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* turret = Ball("turret", {0.2f, 0, 0});
  turret->transform()->SetParent(ship->transform());
  EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, TheLayerMatrixFiltersContacts) {
  GameObject* bullet = Ball("bullet", {0, 0, 0});
  bullet->SetLayer(6);
  GameObject* friendly = Ball("friendly", {0.3f, 0, 0});
  friendly->SetLayer(9);
  GameObject* enemy = Ball("enemy", {-0.3f, 0, 0});
  enemy->SetLayer(8);
  // All three balls overlap one another, so the missing bullet-friendly messages can come only
  // from this setting.
  Physics::IgnoreLayerCollision(6, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 6)) << "the matrix is symmetric";
  EXPECT_EQ(Step(),
            (Journal{"bullet.Enter(enemy)", "enemy.Enter(bullet)", "enemy.Enter(friendly)", "friendly.Enter(enemy)"}));

  // A layer change mid-contact ends it on the next step.
  enemy->SetLayer(9);
  EXPECT_EQ(Step(),
            (Journal{"bullet.Exit(enemy)", "enemy.Exit(bullet)", "enemy.Stay(friendly)", "friendly.Stay(enemy)"}));

  GameObject* stray = Ball("stray", {0, 0.2f, 0});
  // Layer numbers run from 0 to 31, so 40 has no row in the matrix.
  stray->SetLayer(40);
  LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("layer 40")) << "an out-of-range layer is reported, and touches nothing";
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& e) { return e.find("stray") != e.npos; }), 0);
}

TEST_F(TriggerTest, NothingFiresWhileTimeIsStopped) {
  GameObject* a = Ball("a", {0, 0, 0});
  Ball("b", {0.5f, 0, 0});
  Step();
  // At scale 0 no time builds up, so no fixed step runs and the contact is frozen as it was.
  engine.SetTimeScale(0.f);
  EXPECT_EQ(Step(), Journal{}) << "no Stay";
  a->transform()->SetPosition({9, 0, 0});
  EXPECT_EQ(Step(), Journal{}) << "parting is noticed only when time runs";
  engine.SetTimeScale(1.f);
  // The first step after the restart notices the move made meanwhile and sends the Exit then.
  EXPECT_EQ(Step(), (Journal{"a.Exit(b)", "b.Exit(a)"}));
}

TEST_F(TriggerTest, CallbacksMayDisableOrDestroyTheOtherSafely) {
  struct Case {
    const char* name;
    std::function<void(Collider*)> act;
    bool released;  // gone from memory within the step: no Exit can name it
  };
  const Case cases[] = {
      {"disable its collider", [](Collider* o) { o->SetEnabled(false); }, false},
      {"deactivate it", [](Collider* o) { o->gameObject()->SetActive(false); }, false},
      {"destroy it", [](Collider* o) { engine::Destroy(o->gameObject()); }, false},
      {"destroy it immediately", [this](Collider* o) { engine.DestroyImmediate(o->gameObject()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* bullet = Ball("bullet", {0, 0, 0});
    // A Ref turns false once its object is gone, which the cleanup below relies on; in the
    // immediate case a plain pointer would dangle.
    Ref<GameObject> enemy = Ball("enemy", {0.6f, 0, 0});
    GameObject* other = Ball("other", {-0.6f, 0, 0});  // touches the bullet, not the enemy
    bullet->GetComponent<Probe>()->onEnter = [&](Collider* o) {
      // The bullet also enters "other", which must survive to show that the rest of the step is
      // still carried out.
      if (o->gameObject() == enemy.Get()) c.act(o);
    };
    Journal j = Step();
    auto count = [&j](const char* entry) { return std::count(j.begin(), j.end(), entry); };
    // A disabled, deactivated or pending object still exists when the Exit is sent, so the bullet
    // hears it. An object destroyed immediately cannot be named any more, and no Exit comes.
    EXPECT_EQ(count("bullet.Exit(enemy)"), c.released ? 0 : 1);
    if (!c.released) {
      // The bullet's callback may run before or after the enemy has heard its own Enter. The rule
      // is therefore that the two counts match, 0 and 0 or 1 and 1, and not that both are 1.
      EXPECT_EQ(count("enemy.Exit(bullet)"), count("enemy.Enter(bullet)")) << "every Enter gets its Exit";
    }
    EXPECT_EQ(count("bullet.Enter(other)"), 1) << "the rest of the step goes on";
    EXPECT_EQ(Step(), (Journal{"bullet.Stay(other)", "other.Stay(bullet)"}));
    // The callback holds references to this round's enemy and case, so it is removed before they
    // go out of scope.
    bullet->GetComponent<Probe>()->onEnter = nullptr;
    engine.DestroyImmediate(bullet);
    engine.DestroyImmediate(other);
    if (enemy) engine.DestroyImmediate(enemy.Get());
  }
}

TEST_F(TriggerTest, ACallbackThatEndsAPairDropsItsLaterMessages) {
  // a's Enter disables c before the Enters of c's pairs of the same step are sent: c's pairs
  // must then say nothing at all, not an Exit without an Enter.
  GameObject* a = Ball("a", {0, 0, 0});
  // b and c stand 0.5 from a and about 0.71 from each other, so all three pairs begin in the same
  // step.
  GameObject* b = Ball("b", {0.5f, 0, 0});
  GameObject* c = Ball("c", {0, 0.5f, 0});
  a->GetComponent<Probe>()->onEnter = [&](Collider* o) {
    if (o->gameObject() == b) c->GetComponent<Collider>()->SetEnabled(false);
  };
  // Disabling c ends both of its pairs while their Enters are still waiting. Just the a-b pair is
  // left to report, and the bullet-style cleanup of c's pairs leaves no trace.
  EXPECT_EQ(Step(), (Journal{"a.Enter(b)", "b.Enter(a)"}));
}

TEST_F(TriggerTest, ACallbackMaySpawnAndDespawnPooledColliders) {
  // The builder makes a trigger sphere without a probe; the callback below adds one to hear what
  // the spark hears.
  Prefabs::Register("test_spark", [](Transform* parent) {
    GameObject* go = GameObject::Create("spark", parent);
    auto* c = go->AddComponent<SphereCollider>();
    c->SetIsTrigger(true);
    return go;
  });
  SpawnPool& pool = Pools::Get("Effects");
  GameObject* bullet = Ball("bullet", {0, 0, 0});
  Ball("enemy", {0.5f, 0, 0});
  bullet->GetComponent<Probe>()->onEnter = [&](Collider*) {
    // Despawn this bullet and spawn an effect right on the enemy, inside the callback.
    GameObject* spark = pool.Spawn("test_spark", {0.5f, 0, 0}, Quaternions::identity);
    Listen(spark);
    // Ends the very contact whose Enter is being delivered, while the spark's new collider has
    // just joined the world.
    bullet->SetActive(false);
  };
  Journal first = Step();
  EXPECT_EQ(std::count(first.begin(), first.end(), "bullet.Exit(enemy)"), 1);
  // The bullet is gone and the spark lies on the enemy. An Enter here, and not a Stay, shows that
  // the spark took no part in the step that spawned it.
  EXPECT_EQ(Step(), (Journal{"enemy.Enter(spark)", "spark.Enter(enemy)"})) << "the spawn joins on the next step";
}

TEST_F(TriggerTest, APooledBulletReusedInOneFrameExitsThenEntersAgain) {
  GameObject* bullet = Ball("bullet", {0, 0, 0});
  Ball("enemy", {0.5f, 0, 0});
  Step();
  // Deactivating sends the Exit at once, outside any step, so the step below returns just the new
  // Enters. Had the contact outlived the switch, a Stay would come instead.
  bullet->SetActive(false);
  bullet->SetActive(true);
  EXPECT_EQ(Step(), (Journal{"bullet.Enter(enemy)", "enemy.Enter(bullet)"}));
}

TEST_F(TriggerTest, BodiesFlyByVelocityAndGravityAndKinematicOnesStay) {
  GameObject* shell = GameObject::Create("shell");
  auto* rb = shell->AddComponent<Rigidbody>();
  rb->SetVelocity({10, 0, 0});
  GameObject* held = GameObject::Create("held");
  auto* kinematic = held->AddComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  // The same velocity as the shell's, so staying put is due to the kinematic flag alone.
  kinematic->SetVelocity({10, 0, 0});
  for (int i = 0; i < 50; ++i) engine.Tick(0.02f);
  // Semi-implicit Euler over one second: v = g t; y = g dt² (1 + 2 + ... + 50).
  EXPECT_NEAR(shell->transform()->position().x, 10.f, 1e-3f);
  // 0.0004 is 0.02² and 1275 is 50 · 51 / 2, giving about -5.003. Moving before the velocity is
  // updated would sum 0 to 49 instead and end near -4.807, far outside the tolerance.
  EXPECT_NEAR(shell->transform()->position().y, -9.81f * 0.0004f * 1275.f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(held->transform()->position(), Vectors::zero);
  EXPECT_FLOAT_EQ(glm::length(Physics::gravity()), 9.81f);
}

// A pool's idle instances keep their bodies: disabled, on an inactive object or destroyed, a
// body stays where it is; enabled again, it moves on from there.
TEST_F(TriggerTest, OnlyEnabledBodiesOnActiveObjectsMove) {
  std::vector<GameObject*> shells;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    shells.push_back(GameObject::Create("shell"));
    bodies.push_back(shells.back()->AddComponent<Rigidbody>());
    bodies.back()->SetUseGravity(false);
    bodies.back()->SetVelocity({10, 0, 0});
  }
  bodies[0]->SetEnabled(false);
  shells[1]->SetActive(false);
  // Destroyed while its body is still moving; the step that follows must cope with it, and its
  // position is not read again.
  engine.Destroy(shells[3]);
  engine.Tick(0.02f);
  EXPECT_EQ(shells[0]->transform()->position().x, 0.f);
  EXPECT_EQ(shells[1]->transform()->position().x, 0.f);
  // One step at speed 10 covers 10 · 0.02 = 0.2.
  EXPECT_NEAR(shells[2]->transform()->position().x, 0.2f, 1e-5f);
  bodies[0]->SetEnabled(true);
  shells[1]->SetActive(true);
  shells[2]->SetActive(false);
  engine.Tick(0.02f);
  // Bodies 0 and 1 move one step's worth and do not make up for the one they missed, while body 2,
  // now inactive, keeps the 0.2 it had.
  EXPECT_NEAR(shells[0]->transform()->position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(shells[1]->transform()->position().x, 0.2f, 1e-5f);
  EXPECT_NEAR(shells[2]->transform()->position().x, 0.2f, 1e-5f);
}

TEST_F(TriggerTest, AFlyingBulletEntersTheBoxItReaches) {
  GameObject* bullet = Ball("bullet", {0, 0, 0}, 0.1f);
  auto* rb = bullet->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // This is 0.2 per step: x is 2.0 after ten steps, still short of about 2.19, and 2.2 after
  // eleven.
  rb->SetVelocity({10, 0, 0});
  GameObject* enemy = Crate("enemy", {3, 0, 0}, {1, 2, 1});
  enemy->transform()->SetEulerAngles({0, 45, 0});  // corner first: reached at 3 − 0.707 − 0.1
  // Counts the silent steps, so the contact comes in step + 1. Bodies have to move before contacts
  // are searched within a step, or it would come one step later. The limit of 100 ends the loop if
  // the bullet misses.
  int step = 0;
  while (Step().empty() && step < 100) ++step;
  EXPECT_EQ(step + 1, 11) << "x = 2.2 after 11 steps, the first past 2.19";
}

}  // namespace
