// The synchronous event bus: order, removal, failures and changes made while a post runs.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"

namespace {

// Exercises the event bus with small listener objects that write their tags to this shared log, so
// each test compares the log with the exact order of calls it expects. A probe can also carry an
// action that runs inside its handler, which is how the tests throw, register, remove, clear or
// post again while a post is under way. The log is global and outlives the fixture, so SetUp
// empties it, and tests that post in several rounds clear it in between.
std::vector<std::string> calls;

// A listener object whose handler does what the test asks, once per call.
class Probe : public engine::Behaviour {
 public:
  std::string tag;
  std::function<void()> action;

  // The tag is logged before the action runs, so a handler that throws still shows up and one that
  // posts again appears ahead of the listeners it triggers.
  void OnEvent(engine::Component*, void*) {
    calls.push_back(tag);
    if (action) action();
  }
  // Each call builds a new listener value. Two built from the same probe compare equal, so a
  // removal does not need the original.
  EventListener listener() { return EventListener::Bind<&Probe::OnEvent>(this); }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    bus = EventDispatcher::Instance();
    // Posts need a live sender, because a null or destroyed one makes the bus drop the event.
    sender = engine::GameObject::Create("sender")->AddComponent<Probe>();
  }
  Probe* MakeProbe(const std::string& tag) {
    Probe* p = engine::GameObject::Create(tag)->AddComponent<Probe>();
    p->tag = tag;
    return p;
  }
  void Post(EventID id = EventID::ENEMY_DIE) { bus->PostEvent(id, sender); }

  // As a member, the engine exists before SetUp asks for the bus and creates objects, and every
  // test gets a new one.
  engine::Engine engine;
  EventDispatcher* bus = nullptr;
  Probe* sender = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  bus->RegisterListener(EventID::ENEMY_DIE, a->listener());
  bus->RegisterListener(EventID::ENEMY_DIE, b->listener());
  bus->RegisterListener(EventID::ENEMY_DIE, a->listener());
  Post();
  EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

  calls.clear();
  bus->RemoveListener(EventID::ENEMY_DIE, EventListener::Bind<&Probe::OnEvent>(a));  // a freshly built equal one
  Post();
  EXPECT_EQ(calls, (Calls{"b", "a"})) << "one removal removes the first of the two";

  bus->RemoveListener(EventID::ENEMY_DIE, MakeProbe("never")->listener());  // not registered: nothing happens
  bus->RemoveListener(EventID::END_WAVE, a->listener());
  // The count is of events that have listeners, not of the listeners: b and a are both still
  // registered for ENEMY_DIE, yet it is 1.
  EXPECT_EQ(bus->ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, ThrowingListenerIsRemovedAndThePostGoesOn) {
  Probe* a = MakeProbe("a");
  Probe* bad = MakeProbe("bad");
  Probe* c = MakeProbe("c");
  // The exception must stay inside the bus. c still has to be reached in the same post, although
  // the entry before it is taken out.
  bad->action = [] { throw std::runtime_error("boom"); };
  for (Probe* p : {a, bad, c}) bus->RegisterListener(EventID::ENEMY_DIE, p->listener());
  EXPECT_NO_THROW(Post());
  EXPECT_EQ(calls, (Calls{"a", "bad", "c"}));
  calls.clear();
  Post();
  EXPECT_EQ(calls, (Calls{"a", "c"}));

  // The only listener of an event: its entry goes with it.
  bus->RegisterListener(EventID::TAKE_DAME, bad->listener());
  EXPECT_EQ(bus->ListenerCount(), 2);
  Post(EventID::TAKE_DAME);
  EXPECT_EQ(bus->ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, ListenerOfADestroyedObjectIsDroppedNotCalled) {
  Probe* gone = MakeProbe("gone");
  Probe* kept = MakeProbe("kept");
  bus->RegisterListener(EventID::ENEMY_DIE, gone->listener());
  bus->RegisterListener(EventID::ENEMY_DIE, kept->listener());
  engine::Destroy(gone->gameObject());
  // Without this tick the object would not yet be released when the event is posted.
  engine.Tick(0.02f);  // released at the end of the frame
  Post();
  EXPECT_EQ(calls, (Calls{"kept"}));
}

TEST_F(EventDispatcherTest, RegistrationDuringAPostWaitsForTheNextPost) {
  Probe* a = MakeProbe("a");
  Probe* late = MakeProbe("late");
  a->action = [&] { bus->RegisterListener(EventID::ENEMY_DIE, late->listener()); };
  bus->RegisterListener(EventID::ENEMY_DIE, a->listener());
  Post();
  EXPECT_EQ(calls, (Calls{"a"}));
  // The action would register late again on every post, so it is removed before the second round.
  a->action = nullptr;
  calls.clear();
  Post();
  EXPECT_EQ(calls, (Calls{"a", "late"}));
}

TEST_F(EventDispatcherTest, RemovalDuringAPostSkipsOnlyWhatWasRemoved) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  Probe* c = MakeProbe("c");
  Probe* d = MakeProbe("d");
  // Taking out a, which has already run, moves the later entries forward. The post has to allow
  // for that, or it would step over d after c is removed as well.
  b->action = [&] {
    bus->RemoveListener(EventID::ENEMY_DIE, a->listener());  // already called
    bus->RemoveListener(EventID::ENEMY_DIE, c->listener());  // not yet called
  };
  for (Probe* p : {a, b, c, d}) bus->RegisterListener(EventID::ENEMY_DIE, p->listener());
  Post();
  EXPECT_EQ(calls, (Calls{"a", "b", "d"}));
}

// A post is handled at once and not queued: the END_WAVE listener finishes before the outer post
// moves on to hud.
TEST_F(EventDispatcherTest, NestedPostsCompleteInsideTheOuterOne) {
  Probe* phase = MakeProbe("phase");
  Probe* support = MakeProbe("support");
  Probe* hud = MakeProbe("hud");
  phase->action = [&] { bus->PostEvent(EventID::END_WAVE, phase); };
  bus->RegisterListener(EventID::ENEMY_DIE, phase->listener());
  bus->RegisterListener(EventID::ENEMY_DIE, hud->listener());
  bus->RegisterListener(EventID::END_WAVE, support->listener());
  Post();
  EXPECT_EQ(calls, (Calls{"phase", "support", "hud"}));
}

TEST_F(EventDispatcherTest, ClearingDuringAPostStopsIt) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  a->action = [&] { bus->ClearAllListener(); };
  bus->RegisterListener(EventID::ENEMY_DIE, a->listener());
  bus->RegisterListener(EventID::ENEMY_DIE, b->listener());
  // A listener on a second event shows that clearing empties the whole bus and not just the event
  // being posted.
  bus->RegisterListener(EventID::END_LEVEL, b->listener());
  Post();
  EXPECT_EQ(calls, (Calls{"a"}));
  EXPECT_EQ(bus->ListenerCount(), 0);
  Post(EventID::END_LEVEL);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(EventDispatcherTest, NullOrDestroyedSenderPostsNothingEvenForNone) {
  Probe* a = MakeProbe("a");
  bus->RegisterListener(EventID::ENEMY_DIE, a->listener());
  // The sender is checked before the event id, so NONE passes quietly here, while with a live
  // sender it raises an exception.
  EXPECT_NO_THROW(bus->PostEvent(EventID::NONE, nullptr));
  bus->PostEvent(EventID::ENEMY_DIE, nullptr);

  // The reference is kept across the destruction, so the bus receives a sender that once existed
  // and not a plain null.
  engine::Ref<engine::Behaviour> dead = MakeProbe("dead");
  engine::Destroy(dead->gameObject());
  engine.Tick(0.02f);
  EXPECT_NO_THROW(bus->PostEvent(EventID::NONE, engine::Ref<engine::Component>(dead)));
  EventDispatcherExtension::PostEvent(dead, EventID::ENEMY_DIE);
  EXPECT_TRUE(calls.empty());

  // A live sender reaches the listener, which shows that the earlier silence was due to the
  // senders and not to a missing registration.
  EventDispatcherExtension::PostEvent(a, EventID::ENEMY_DIE);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(EventDispatcherTest, InvalidCallsRaiseAndChangeNothing) {
  Probe* a = MakeProbe("a");
  EXPECT_THROW(bus->RegisterListener(EventID::NONE, a->listener()), std::runtime_error);
  try {
    bus->RegisterListener(EventID::CHANGE_COIN, EventListener{});
    FAIL() << "a null listener must be refused";
  } catch (const std::runtime_error& e) {
    // The message names the event, so the exact text also checks the conversion of the id to its
    // name.
    EXPECT_STREQ(e.what(), "AddListener, event CHANGE_COIN, callback = null !!");
  }
  EXPECT_THROW(bus->RemoveListener(EventID::NONE, a->listener()), std::runtime_error);
  EXPECT_THROW(bus->RemoveListener(EventID::ENEMY_DIE, EventListener{}), std::runtime_error);
  // Refused registrations must not leave an empty entry behind for their event.
  EXPECT_EQ(bus->ListenerCount(), 0);
  try {
    Post(EventID::NONE);
    FAIL() << "posting NONE must raise";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "PostEvent, event = None !!");
  }
  EXPECT_NO_THROW(Post(EventID::BOSS_INIT)) << "an event without listeners is only a warning";
}

// There is no object to take a tag from, so it logs a fixed word.
void FreeHandler(engine::Component*, void*) { calls.push_back("free"); }

TEST_F(EventDispatcherTest, ExtensionRegistersOnTheSameBusAndFreeFunctionsWork) {
  EventDispatcherExtension::RegisterListener(sender, EventID::CHANGE_COIN, EventListener::FromFunction(&FreeHandler));
  Post(EventID::CHANGE_COIN);
  // The listener was registered through the extension and is removed through the bus itself, with
  // a newly built equal value. The second post stays silent only if both work on the same list.
  bus->RemoveListener(EventID::CHANGE_COIN, EventListener::FromFunction(&FreeHandler));
  Post(EventID::CHANGE_COIN);
  EXPECT_EQ(calls, (Calls{"free"}));
}

// Survival is checked through the scene the bus object belongs to, without loading another scene.
TEST_F(EventDispatcherTest, OneBusSurvivesSceneLoads) {
  EXPECT_EQ(EventDispatcher::Instance(), bus);
  EXPECT_EQ(bus->gameObject()->name(), "EventDispatcher");
  EXPECT_EQ(bus->gameObject()->scene(), engine::GameObject::kPersistentScene);
}

}  // namespace
