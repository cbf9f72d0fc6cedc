// A kill's rewards in the play scene's HUD: the coins and the gem leave the fallen enemy, close
// in on the coin icon and the experience bar, and land; the coins were credited at the kill.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../flow/RoadScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/RewardFlights.h"

namespace {

using Kind = RewardFlights::Kind;

class RewardFlightsTest : public flow_test::RoadTest {
 protected:
  // The distance, in screen pixels, from each visible picture of `kind` to its counter.
  std::vector<float> Distances(const RewardFlights* flights, Kind kind) const {
    const engine::Transform* target = kind == Kind::Coin ? flights->coinTarget.Get() : flights->gemTarget.Get();
    const char* name = kind == Kind::Coin ? "coin" : "gem";
    std::vector<float> out;
    for (engine::Transform* child : flights->transform()->children()) {
      if (child->gameObject()->name() != name || !child->gameObject()->activeSelf()) continue;
      const engine::Vector3 d = child->position() - target->position();
      out.push_back(std::hypot(d.x, d.y));
    }
    return out;
  }
};

TEST_F(RewardFlightsTest, AKillsCoinsAndGemFlyToTheirCountersAndLand) {
  LoadPlayScene(2,
                "[{\"type\": 1, \"turns\": [{\"enemyType\": 0, \"amountEnemy\": 2, \"turnType\": 1, "
                "\"startPositonType\": 2}]}]");
  for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
    tpl.prefab = std::string(EnemyPrefabName(tpl.type));
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return engine::FindObjectOfType<EnemyBase>() != nullptr; }, 30.f), 0.f);
  Run(1.f);  // on the field, in view
  auto* hud = UIManager::Instance()->CurrentView<Hud>();
  ASSERT_NE(hud, nullptr);
  auto* flights = hud->gameObject()->GetComponentInChildren<RewardFlights>();
  ASSERT_NE(flights, nullptr);

  EnemyBase* enemy = engine::FindObjectOfType<EnemyBase>();
  const int coinsBefore = GameData::userData.coin;
  enemy->OnTakeDame(enemy->currHp, false);
  EXPECT_EQ(GameData::userData.coin, coinsBefore + enemy->coinClaim) << "the kill pays at once, as ever";
  EXPECT_EQ(flights->flying(Kind::Coin), std::min(enemy->coinClaim, RewardFlights::kMaxCoinsPerKill));
  EXPECT_EQ(flights->flying(Kind::Gem), 1);

  // Every frame the pictures in the air are, all told, closer to their counters than before.
  for (Kind kind : {Kind::Coin, Kind::Gem}) {
    SCOPED_TRACE(kind == Kind::Coin ? "coins" : "gem");
    engine.Tick(0.1f);
    std::vector<float> start = Distances(flights, kind);
    ASSERT_FALSE(start.empty()) << "nothing in the air a moment after the kill";
    const float first = *std::max_element(start.begin(), start.end());
    engine.Tick(0.25f);
    std::vector<float> later = Distances(flights, kind);
    ASSERT_FALSE(later.empty());
    EXPECT_LT(*std::max_element(later.begin(), later.end()), first);
  }
  Run(RewardFlights::kMaxFlySeconds + 0.5f);
  EXPECT_EQ(flights->flying(Kind::Coin), 0);
  EXPECT_EQ(flights->flying(Kind::Gem), 0);
  EXPECT_EQ(flights->landed(Kind::Coin), std::min(enemy->coinClaim, RewardFlights::kMaxCoinsPerKill));
  EXPECT_EQ(flights->landed(Kind::Gem), 1);
  EXPECT_TRUE(Distances(flights, Kind::Coin).empty()) << "a landed coin still shows";
  // The counters are back to their size once the bounce is over.
  EXPECT_FLOAT_EQ(flights->coinTarget->localScale().x, 1.f);
}

// Kills that find every picture in the air show fewer and wait for nothing; the pool never grows.
TEST_F(RewardFlightsTest, ABurstOfKillsUsesThePoolAndNeverGrowsIt) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  auto* flights = UIManager::Instance()->CurrentView<Hud>()->gameObject()->GetComponentInChildren<RewardFlights>();
  ASSERT_NE(flights, nullptr);
  const auto& children = flights->transform()->children();
  const size_t pictures = children.size();
  const auto coinPictures = static_cast<int>(std::count_if(
      children.begin(), children.end(), [](engine::Transform* c) { return c->gameObject()->name() == "coin"; }));
  for (int i = 0; i < 100; ++i) flights->Launch(gm->trainBase->transform()->position(), 4, 1);
  EXPECT_EQ(flights->flying(Kind::Coin), coinPictures);
  EXPECT_EQ(flights->transform()->children().size(), pictures);
  Run(RewardFlights::kMaxFlySeconds + 0.5f);
  EXPECT_EQ(flights->flying(Kind::Coin), 0);
  EXPECT_EQ(flights->landed(Kind::Coin), coinPictures);
  flights->Launch(gm->trainBase->transform()->position(), 2, 0);
  EXPECT_EQ(flights->flying(Kind::Coin), 2) << "landed pictures fly again";
}

}  // namespace
