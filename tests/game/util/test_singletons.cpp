// The two singleton bases: finding, creating and keeping the first instance.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/util/AbstractSingleton.h"
#include "game/util/Singleton.h"

namespace {

class Manager : public Singleton<Manager> {};
class Screens : public AbstractSingleton<Screens> {
 public:
  int initialised = 0;
  void Awake() override {
    AbstractSingleton<Screens>::Awake();
    if (!isDuplicate()) ++initialised;
  }
};

TEST(Singleton, CreatesANamedObjectWhenNoneExistsAndLogsIt) {
  engine::Engine engine;
  engine::LogCapture log;
  EXPECT_FALSE(Manager::Exists());
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "Manager");
  EXPECT_TRUE(log.Contains("Instance New :Manager"));
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_TRUE(Manager::Exists());
  Manager::Reset();
  EXPECT_FALSE(Manager::Exists());
}

TEST(Singleton, FindsThePlacedObjectAndKeepsTheFirstOne) {
  engine::Engine engine;
  Manager* placed = engine::GameObject::Create("placed")->AddComponent<Manager>();
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance(), placed);
  engine::GameObject::Create("second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed) << "a second instance changes nothing";
  EXPECT_FALSE(log.Contains("Instance New"));

  engine::Destroy(placed->gameObject());
  engine.Tick(0.02f);
  EXPECT_NE(Manager::Instance(), nullptr) << "after its object is gone, the next one is found or made";
  EXPECT_EQ(Manager::Instance()->gameObject()->name(), "second");
}

TEST(AbstractSingleton, SecondInstanceDestroysItsOwnObject) {
  engine::Engine engine;
  Screens* first = engine::GameObject::Create("ui")->AddComponent<Screens>();
  engine::GameObject* other = engine::GameObject::Create("ui copy");
  Screens* second = other->AddComponent<Screens>();
  EXPECT_EQ(Screens::Instance(), first);
  EXPECT_EQ(first->initialised, 1);
  EXPECT_EQ(second->initialised, 0);
  EXPECT_TRUE(other->isBeingDestroyed());
  engine::Ref<engine::GameObject> otherRef = other;
  engine.Tick(0.02f);
  EXPECT_FALSE(otherRef);
}

TEST(AbstractSingleton, CreatesOneWhenNoneIsPlaced) {
  engine::Engine engine;
  engine::LogCapture log;
  Screens* made = Screens::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Screens");
  EXPECT_EQ(made->initialised, 1);
  EXPECT_TRUE(log.entries().empty()) << "this base logs nothing";
}

}  // namespace
