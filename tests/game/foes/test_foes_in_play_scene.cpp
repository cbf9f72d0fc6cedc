// The common enemies and the supports in the play scene as the game lays it out, with the real
// enemy prefabs: what each shooter fires must reach what it aims at, and bouncing shots pick
// their hops as the rule says.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../flow/RoadScene.h"
#include "../gun/BounceScan.h"
#include "engine/core/Transform.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyMele.h"
#include "game/scenes/EnemyPrefabs.h"

namespace {

class FoesInPlaySceneTest : public flow_test::RoadTest {
 protected:
  // Level 2 as one phase of `amount` enemies of `enemyType` entering from `start`, played up to
  // the start of the level, with `supports` unlocked beside the main character.
  void StartLevelWith(EnemyType enemyType, int amount, StartPositonType start,
                      const std::vector<SupportType>& supports = {}) {
    GameData::userData.listSupportUnlocked = supports;
    LoadPlayScene(2, "[{\"type\": 1, \"turns\": [{\"enemyType\": " + std::to_string(static_cast<int>(enemyType)) +
                         ", \"amountEnemy\": " + std::to_string(amount) +
                         ", \"turnType\": 1, \"startPositonType\": " + std::to_string(static_cast<int>(start)) +
                         "}]}]");
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      tpl.prefab = std::string(EnemyPrefabName(tpl.type));
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }
  std::vector<EnemyBase*> Enemies() {
    std::vector<EnemyBase*> found;
    engine.FindObjectsOfType(found);
    return found;
  }
};

// Ground shooters lob their shots at the train; with nobody shooting back, most of them land.
TEST_F(FoesInPlaySceneTest, GroundShootersLobTheirShotsOntoTheTrain) {
  StartLevelWith(EnemyType::s1, 3, StartPositonType::Ground);
  DamageLedger::Reset();
  TrainBase* train = gm->trainBase.Get();
  const int startHp = train->currHp;
  int hits = 0;
  int lastHp = train->currHp;
  for (int i = 0; i < static_cast<int>(30.f / 0.02f); ++i) {
    DynamicValue::canShoot = false;
    for (SupportBase* support : train->GetSupportActive()) support->canShoot = false;
    engine.Tick(0.02f);
    if (train->currHp < lastHp) ++hits;
    lastHp = train->currHp;
  }
  // Three shooters, one shot each every few seconds.
  EXPECT_GE(hits, 8) << "hit points " << train->currHp << " of " << train->maxHp;
  // The books put every point the train lost on the shooters' kind.
  EXPECT_EQ(DamageLedger::taken(EnemyType::s1), startHp - train->currHp);
}

// A melee enemy at its strike point backs off along its loop between blows: it leaves the point,
// and the blows come at least the loop's length apart.
TEST_F(FoesInPlaySceneTest, MeleeEnemiesBackOffBetweenBlows) {
  StartLevelWith(EnemyType::g1, 1, StartPositonType::Ground);
  TrainBase* train = gm->trainBase.Get();
  std::vector<float> blows;
  float furthest = 0.f;  // from the strike point, after the first blow
  int lastHp = train->currHp;
  for (int i = 0; i < static_cast<int>(40.f / 0.02f); ++i) {
    DynamicValue::canShoot = false;
    for (SupportBase* support : train->GetSupportActive()) support->canShoot = false;
    engine.Tick(0.02f);
    if (train->currHp < lastHp) blows.push_back(i * 0.02f);
    lastHp = train->currHp;
    const std::vector<EnemyBase*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 1u);
    auto* mele = dynamic_cast<EnemyMele*>(enemies[0]);
    ASSERT_NE(mele, nullptr);
    ASSERT_EQ(mele->pathAction->childCount(), 2);
    if (!blows.empty())
      furthest = std::max(furthest, engine::Vectors::Distance(mele->transform()->position(), mele->pathAction->position()));
  }
  ASSERT_GE(blows.size(), 3u);
  for (size_t k = 1; k < blows.size(); ++k) EXPECT_GE(blows[k] - blows[k - 1], 7.4f) << "blow " << k;
  EXPECT_GT(furthest, 2.f);
}

// Boarding walks and jumps through every point of each support's path (11 for the first
// support, 6 for the second and third, 7 for the main character), from the waiting spot to the
// riding spot.
TEST_F(FoesInPlaySceneTest, EverySupportBoardsThroughEachPointOfItsPath) {
  GameData::userData.listSupportUnlocked = {SupportType::Type_1, SupportType::Type_2, SupportType::Type_3};
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  TrainBase* train = gm->trainBase.Get();
  struct Walker {
    SupportBase* support;
    engine::Transform* path;
    int points;
    std::vector<float> nearest;  // closest approach to each point
  };
  std::vector<Walker> walkers;
  for (SupportBase* support : train->GetSupportActive()) {
    engine::Transform* path = nullptr;
    int points = 0;
    switch (support->supportType) {
      case SupportType::Type_1: path = train->posSuport1.Get(); points = 11; break;
      case SupportType::Type_2: path = train->posSuport2.Get(); points = 6; break;
      case SupportType::Type_3: path = train->posSuport3.Get(); points = 6; break;
      default: path = train->posMain.Get(); points = 7; break;
    }
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->childCount(), points) << static_cast<int>(support->supportType);
    walkers.push_back({support, path, points, std::vector<float>(static_cast<size_t>(points), 1e9f)});
  }
  ASSERT_EQ(walkers.size(), 4u);
  for (int i = 0; i < static_cast<int>(30.f / 0.02f) && gm->State != GameState::StartLevel; ++i) {
    engine.Tick(0.02f);
    for (Walker& w : walkers)
      for (int k = 0; k < w.points; ++k)
        w.nearest[static_cast<size_t>(k)] =
            std::min(w.nearest[static_cast<size_t>(k)],
                     engine::Vectors::Distance(w.support->transform()->position(), w.path->GetChild(k)->position()));
  }
  ASSERT_EQ(gm->State, GameState::StartLevel);
  for (const Walker& w : walkers)
    for (int k = 1; k < w.points; ++k)
      EXPECT_LT(w.nearest[static_cast<size_t>(k)], 0.2f)  // jumps pass their points between frames
          << "support " << static_cast<int>(w.support->supportType) << " never reached point " << k;
}

// A crowded fight with bouncing shots: whatever the walkers, the shots and the hops do, every
// pick a bouncing shot could make is the one a scan of its candidates makes, and of candidates at
// the same distance the one listed first wins.
TEST_F(FoesInPlaySceneTest, BouncingShotsPickTheTargetAScanWouldInACrowdedFight) {
  StartLevelWith(EnemyType::g1, 30, StartPositonType::Ground, {SupportType::Type_1});
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  int picks = 0, ties = 0;
  std::vector<BulletBase*> bullets;
  for (int i = 0; i < static_cast<int>(20.f / 0.02f); ++i) {
    engine.Tick(0.02f);
    bullets.clear();
    engine.FindObjectsOfType(bullets);
    BulletBase* lastBouncing = nullptr;
    for (BulletBase* b : bullets) {
      if (!b->gameObject()->activeInHierarchy() || b->listEnemy.empty()) continue;
      ASSERT_EQ(b->ClosestEnemy(), gun_test::PickByScan(b)) << "frame " << i;
      ++picks;
      lastBouncing = b;
    }
    if (i % 25 != 0 || !lastBouncing) continue;
    // Three of its candidates two units from it, off the field, in exactly equal steps.
    std::vector<EnemyBase*> three;
    for (const engine::Ref<EnemyBase>& c : lastBouncing->listEnemy)
      if (EnemyBase* e = c.Get(); e && e->IsAlive() && e->gameObject()->activeInHierarchy() && three.size() < 3)
        three.push_back(e);
    if (three.size() < 3) continue;
    const engine::Vector3 at(-64.f, 1.f, 32.f);
    lastBouncing->transform()->SetPosition(at);
    three[2]->transform()->SetPosition(at + engine::Vector3(2.f, 0.f, 0.f));
    three[0]->transform()->SetPosition(at + engine::Vector3(0.f, 0.f, 2.f));
    three[1]->transform()->SetPosition(at - engine::Vector3(2.f, 0.f, 0.f));
    ASSERT_EQ(lastBouncing->ClosestEnemy(), three[0]) << "frame " << i;
    ASSERT_EQ(gun_test::PickByScan(lastBouncing), three[0]);
    ++ties;
  }
  EXPECT_GT(picks, 200);
  EXPECT_GT(ties, 5);
}

// Each support alone against three melee enemies at their strike points, the main gun silent:
// every kind must wear them down, the heavy gunner's lobbed shells included.
class SupportAloneTest : public FoesInPlaySceneTest, public ::testing::WithParamInterface<SupportType> {};

TEST_P(SupportAloneTest, DamagesTheEnemiesAtTheTrain) {
  StartLevelWith(EnemyType::g1, 3, StartPositonType::Ground, {GetParam()});
  DamageLedger::Reset();
  int dealt = 0;
  std::vector<engine::Ref<EnemyBase>> hooked;
  for (int i = 0; i < static_cast<int>(30.f / 0.02f); ++i) {
    DynamicValue::canShoot = false;  // the main gun stays silent; the supports shoot on their own
    for (EnemyBase* enemy : Enemies()) {
      if (std::find(hooked.begin(), hooked.end(), engine::Ref<EnemyBase>(enemy)) != hooked.end()) continue;
      hooked.emplace_back(enemy);
      enemy->onTakeDamage.Add([&dealt](int value) { dealt += value; });
    }
    engine.Tick(0.02f);
  }
  EXPECT_GT(dealt, 100);
  // The books name the support as the source of all of it.
  EXPECT_EQ(DamageLedger::dealt(DamageLedger::FromSupport(GetParam())), dealt);
  EXPECT_EQ(DamageLedger::dealt(DamageSource::gun), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySupport, SupportAloneTest,
                         ::testing::Values(SupportType::Type_1, SupportType::Type_2, SupportType::Type_3));

}  // namespace
