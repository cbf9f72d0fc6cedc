// The flying-coins animation: the pool grows by its size on every showing, a request larger than
// the idle pool animates what there is, and each coin comes back to the pool when it lands.

#include <gtest/gtest.h>

#include "../flow/FlowTestKit.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/ui/progression/CoinsManager.h"

namespace {

class CoinsManagerTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    engine::Prefabs::Register("TestCoin",
                              [](engine::Transform* parent) { return engine::GameObject::Create("coin", parent); });
    engine::BuildScope scope(engine);
    engine::GameObject* counter = engine::GameObject::Create("counter");
    counter->transform()->SetPosition({900.f, 500.f, 0.f});
    engine::GameObject* host = engine::GameObject::Create("coins");
    coins = host->AddComponent<CoinsManager>();
    coins->coinTemplate = "TestCoin";
    coins->maxCoins = 10;
    coins->minAnimDuration = 0.4f;
    coins->maxAnimDuration = 0.6f;
    coins->target = counter->transform();
  }

  int ActiveCoins() {
    int active = 0;
    for (engine::Transform* c : coins->transform()->children()) active += c->gameObject()->activeSelf() ? 1 : 0;
    return active;
  }

  CoinsManager* coins = nullptr;
};

TEST_F(CoinsManagerTest, TwentyCoinsOnAPoolOfTenAnimateTenAndAllComeBack) {
  engine.Tick(0.02f);
  ASSERT_EQ(coins->idleCoins(), 10);
  EXPECT_FLOAT_EQ(coins->targetPosition.x, 900.f);
  coins->AddCoins({100.f, 200.f, 0.f}, 20);
  EXPECT_EQ(coins->flyingCoins(), 10);
  EXPECT_EQ(coins->idleCoins(), 0);
  EXPECT_EQ(ActiveCoins(), 10);
  for (engine::Transform* c : coins->transform()->children()) {
    EXPECT_NEAR(c->position().x, 100.f, coins->spread + 0.01f);  // scattered across the start only
    EXPECT_FLOAT_EQ(c->position().y, 200.f);
  }
  Run(0.7f);
  EXPECT_EQ(coins->flyingCoins(), 0);
  EXPECT_EQ(coins->idleCoins(), 10);
  EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(CoinsManagerTest, EveryShowingAddsAnotherPoolAndLandedCoinsFlyAgain) {
  engine.Tick(0.02f);
  coins->gameObject()->SetActive(false);
  coins->gameObject()->SetActive(true);
  EXPECT_EQ(coins->idleCoins(), 20);
  coins->AddCoins({0.f, 0.f, 0.f}, 7);
  Run(0.7f);
  coins->AddCoins({0.f, 0.f, 0.f}, 20);
  EXPECT_EQ(coins->flyingCoins(), 20);
}

}  // namespace
