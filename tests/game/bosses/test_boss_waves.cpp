// Bosses as the wave spawner brings them: taken from "Enemys" by their prefab names, initialised
// and sent along their routes, and counted as killed through ENEMY_DIE.

#include <vector>

#include "BossTestKit.h"
#include "engine/core/Engine.h"
#include "game/combat/enemies/BossFinal.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/core/PositionEnemyMove.h"
#include "game/core/TurnEnemy.h"
#include "game/data/LevelData.h"

namespace {

using engine::Vector3;

// Runs bosses through a real TurnEnemy instead of the fixture's StartBoss. SetUp gives the spawner
// a start point at x = 12, a template for each of the four boss types and one-point routes for b3
// and b4; Wave then starts a turn of a single boss, which the tests look up in the scene. One test
// follows the gun boss from its walk to its counted death, the other a melee boss up to its blow
// on the train.
class BossWaveTest : public boss_test::BossTest {
 protected:
  // The base SetUp comes first: it registers the boss prefabs that the templates name and makes
  // the train the bosses head for.
  void SetUp() override {
    BossTest::SetUp();
    spawner = engine::GameObject::Create("TurnEnemy")->AddComponent<TurnEnemy>();
    engine::GameObject* ground = engine::GameObject::Create("ground", spawner->transform());
    engine::GameObject::Create("p0", ground->transform())->transform()->SetPosition({12.f, 0.f, 0.f});
    spawner->startPosGround = ground->transform();
    for (EnemyType t : {EnemyType::b1, EnemyType::b2, EnemyType::b3, EnemyType::b4})
      spawner->enemyTemplatesArr.push_back({std::string(BossPrefabName(t)), t});
    // The spawner starts an enemy only through a route of its type; the melee bosses ignore where
    // it leads and head for the train.
    for (EnemyType t : {EnemyType::b3, EnemyType::b4}) {
      engine::GameObject* route = engine::GameObject::Create("route");
      route->AddComponent<PositionEnemyMove>()->enemyType = t;
      engine::GameObject::Create("r0", route->transform())->transform()->SetPosition({9.f, 0.f, 0.f});
      spawner->positionEnemyMoves.push_back(route->GetComponent<PositionEnemyMove>());
    }
  }
  // Needs a type that has both a template and a route from SetUp, which here means b3 or b4.
  void Wave(EnemyType type) {
    TurnData turn;
    turn.enemyType = type;
    turn.amountEnemy = 1;
    turn.turnType = TurnType::ShowOnly;
    turn.startPositonType = StartPositonType::Ground;
    spawner->Init(turn, [this](TurnType) { ++wavesDone; });
  }

  TurnEnemy* spawner = nullptr;
  int wavesDone = 0;
};

TEST_F(BossWaveTest, TheGunBossWalksItsRouteAndItsKillEndsTheCount) {
  GameData::userData.curentLevelNum = 3;
  Wave(EnemyType::b4);
  auto* boss = engine::FindObjectOfType<BossSupper>();
  ASSERT_NE(boss, nullptr);
  // At level 3 this is 40 + 100 = 140, so a boss left at the prefab's 100 would fail.
  EXPECT_EQ(boss->maxHp, 100 * 4 / 10 + 100) << "initialised by the spawner";
  Run(2.f);
  EXPECT_NEAR(boss->transform()->position().x, 9.f, 0.51f) << "walked its route";
  ASSERT_TRUE(boss->gunBS1->IsHittable());
  // The order matters: the second weapon takes damage only once the first is gone, and the body
  // only after both. Level 3 is one where the boss stays to the end instead of fleeing.
  boss->gunBS1->OnTakeDame(boss->gunBS1->currHp, false);
  boss->gunBS2->OnTakeDame(boss->gunBS2->currHp, false);
  boss->OnTakeDame(boss->currHp, false);
  // Exactly one, so the two destroyed weapons are not counted as kills of their own.
  EXPECT_EQ(deaths->deaths, 1);
}

TEST_F(BossWaveTest, MeleeBossesHeadForTheBossStrikePoints) {
  Wave(EnemyType::b3);
  auto* boss = engine::FindObjectOfType<BossFinal>();
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->pathAction);
  // The path hangs under the train's own strike root, which shows that the boss did not take the
  // route's point at x = 9.
  EXPECT_EQ(boss->pathAction->parent(), train->rootPointHitBoss.Get());
  Run(6.f);
  EXPECT_LT(train->currHp, train->maxHp) << "reached the train and struck it";
}

}  // namespace
