// The flying-coins animation: the pool grows by its size on every showing, a request larger than
// the idle pool animates what there is, and each coin comes back to the pool when it lands; in
// the gold play scene, its two flights head for the HUD's coin and pet-coin labels.

#include <gtest/gtest.h>

#include "../flow/FlowTestKit.h"
#include "GoldTestKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIText.h"
#include "game/ui/progression/CoinsManager.h"
#include "game/ui/shell/Hud.h"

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

// The same in the gold play scene: each of its two flights, asked for more coins than its pool
// holds, animates the pool toward its balance label on the HUD, and every coin comes back.
namespace {

class GoldCoinFlightsTest : public gold_test::GoldTest {
 protected:
  engine::RecordingAudioBackend& Audio() {
    return static_cast<engine::RecordingAudioBackend&>(engine.System<engine::AudioSystem>().backend());
  }
};

TEST_F(GoldCoinFlightsTest, ARequestLargerThanThePoolAnimatesThePoolTowardItsLabel) {
  LoadGoldScene();
  ConfirmAbility();  // the HUD, and the flights with it, are shown
  Run(0.5f);
  Hud* hud = Current<Hud>();
  ASSERT_NE(hud, nullptr);
  struct Flight {
    CoinsManager* coins;
    engine::UIText* label;
  };
  for (Flight f : {Flight{run->coinsManagerGold.Get(), hud->gold.Get()},
                   Flight{run->coinsManagerCoinCat.Get(), hud->petCoin.Get()}}) {
    ASSERT_NE(f.coins, nullptr);
    ASSERT_NE(f.label, nullptr);
    SCOPED_TRACE(f.coins->gameObject()->name());
    EXPECT_EQ(f.coins->target.Get(), f.label->transform());
    const engine::Vector3 label = f.label->transform()->position();
    EXPECT_NEAR(f.coins->targetPosition.x, label.x, 0.5f);
    EXPECT_NEAR(f.coins->targetPosition.y, label.y, 0.5f);
    const int pool = f.coins->idleCoins();
    ASSERT_GT(pool, 0);
    const size_t claims = Audio().playCount("claim");
    f.coins->AddCoins({100.f, 200.f, 0.f}, 2 * pool);
    EXPECT_EQ(f.coins->flyingCoins(), pool);
    EXPECT_EQ(f.coins->idleCoins(), 0);
    Run(f.coins->maxAnimDuration + 0.1f);
    EXPECT_EQ(f.coins->flyingCoins(), 0);
    EXPECT_EQ(f.coins->idleCoins(), pool);
    EXPECT_GT(Audio().playCount("claim"), claims);
  }
}

}  // namespace
