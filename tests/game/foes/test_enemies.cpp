// Common enemies: level scaling, the shield, death rewards paid once and the pooled despawn,
// strike points by type, the melee loop against the train and the ranged shot.

#include "FoesTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/enemies/EnemyMele.h"
#include "game/combat/enemies/EnemyMeleShield.h"
#include "game/combat/enemies/HealthBarEnemy.h"
#include "game/combat/enemies/RangerEnemy.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TextFly.h"
#include "game/core/GameManager.h"

namespace {

using engine::Vector3;

// Drives enemies through spawning, fighting and dying in a simulated scene and checks hit points,
// rewards and pool state at chosen moments. A typical test spawns a prefab by name, supplies a
// train, calls InitEnemy, then either hits the enemy with OnTakeDame or starts its behaviour with
// HandelAction. Run advances the game clock, so each expectation depends on the time spent by the
// calls before it. The level must be set before InitEnemy, which derives attack and hit points
// from it. Pools, GameData and DynamicValue are reached statically, so rewards and reused objects
// are checked there and not on the enemy alone.
class EnemyTest : public foes_test::FoesTest {};

TEST_F(EnemyTest, InitScalesAttackAndHitPointsToThePlayersLevel) {
  struct Case {
    int level;
    int baseDame;
    int hp;
    int atk;
    int maxHp;
  };
  // The expected values follow attack = base x (level + 2) / 2 and hit points = hp + hp x (level +
  // 1) / 10, in whole numbers. For the last row, 13 x 22 / 2 = 143, and 250 x 21 / 10 = 525 on top
  // of 250 gives 775.
  const Case cases[] = {
      {4, 10, 100, 30, 150},  // the designers' reference case
      {1, 10, 100, 15, 120},
      {2, 7, 33, 14, 42},  // 7 x 4 / 2 = 14; 33 x 3 / 10 = 9 (integer) + 33
      {20, 13, 250, 143, 775},
  };
  TrainBase* train = MakeTrain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The catalogue is copied, changed in its g1 entry and set back whole, so the other enemy
    // types keep their data. This must happen before InitEnemy, which reads the entry.
    UnitDataCatalogue catalogue = UnitData::Instance()->catalogue();
    catalogue.Enemys[static_cast<int>(EnemyType::g1)] = {EnemyType::g1, c.baseDame, c.hp};
    UnitData::Instance()->SetCatalogue(catalogue);
    GameData::userData.curentLevelNum = c.level;
    auto* enemy = SpawnEnemy<EnemyMele>("g1", {10.f, 0.f, 0.f});
    ASSERT_NE(enemy, nullptr);
    enemy->train = train;
    enemy->InitEnemy();
    EXPECT_EQ(enemy->atk, c.atk);
    EXPECT_EQ(enemy->maxHp, c.maxHp);
    EXPECT_EQ(enemy->currHp, c.maxHp);
    // Going back to the pool lets the next case reuse this enemy, so InitEnemy must also overwrite
    // the numbers of the previous level.
    engine::Pools::Get("Enemys").Despawn(enemy->gameObject());
  }
}

TEST_F(EnemyTest, ShieldTakesHitsUntilItBreaksThenPassesTheOverflow) {
  TrainBase* train = MakeTrain();
  auto* enemy = SpawnEnemy<EnemyMeleShield>("g3", {10.f, 0.f, 0.f});
  ASSERT_NE(enemy, nullptr);
  enemy->train = train;
  enemy->InitEnemy();
  std::vector<int> floated;
  enemy->onTakeDamage.Add([&](int v) { floated.push_back(v); });
  ASSERT_EQ(enemy->currenthpShield, 50);

  enemy->OnTakeDame(30, true);
  EXPECT_EQ(enemy->currenthpShield, 20);
  EXPECT_EQ(enemy->currHp, enemy->maxHp) << "the shield takes the whole hit";
  EXPECT_TRUE(floated.empty()) << "no number floats for a blocked hit";

  // The shield has 20 left, so 30 - 20 = 10 passes through, and the floated number is that 10 and
  // not the full hit.
  enemy->OnTakeDame(30, false);
  EXPECT_EQ(enemy->currHp, enemy->maxHp - 10) << "only what the shield could not hold reaches the enemy";
  EXPECT_EQ(floated, std::vector<int>{10});
  // The two waits bracket the fall of the shield: still visible after 2.1 s, gone by 2.3 s.
  Run(2.1f);
  EXPECT_TRUE(enemy->shield->activeSelf()) << "the dropped shield stays in view while it falls";
  Run(0.2f);
  EXPECT_FALSE(enemy->shield->activeSelf());

  enemy->OnTakeDame(25, false);
  EXPECT_EQ(enemy->currHp, enemy->maxHp - 35) << "with the shield gone hits land in full";

  // Reused from the pool, the enemy comes back behind a whole shield.
  engine::Pools::Get("Enemys").Despawn(enemy->gameObject());
  // InitEnemy is not called this time: the shield's points and its visible object must be restored
  // by the spawn itself.
  auto* again = SpawnEnemy<EnemyMeleShield>("g3", {10.f, 0.f, 0.f});
  EXPECT_EQ(again, enemy);
  EXPECT_EQ(again->currenthpShield, 50);
  EXPECT_TRUE(again->shield->activeSelf());
}

// Boundary case: 50 damage on a 50-point shield leaves an overflow of 0, so the enemy loses
// nothing, yet the shield must count as broken and play its drop.
TEST_F(EnemyTest, ExactlyBrokenShieldDealsNothingAndStillDrops) {
  auto* enemy = SpawnEnemy<EnemyMeleShield>("g3", {10.f, 0.f, 0.f});
  enemy->InitEnemy();
  enemy->OnTakeDame(50, false);
  EXPECT_EQ(enemy->currenthpShield, 0);
  EXPECT_EQ(enemy->currHp, enemy->maxHp);
  EXPECT_EQ(enemy->animatorShield->currentState(), "Idle") << "the trigger is taken at the next update";
  Run(0.04f);
  EXPECT_EQ(enemy->animatorShield->currentState(), "Drop");
}

TEST_F(EnemyTest, DeathPaysOnceAndTheEnemyGoesBackToThePoolTwoSecondsLater) {
  engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
  GameManager* gm = gmObject->AddComponent<GameManager>();
  // The train is set on the manager before InitEnemy runs, because this enemy is given none and
  // has to find it there.
  gm->trainBase = MakeTrain();
  // The coin reward is checked as a difference, so the test doesn't depend on how many coins the
  // player data already holds.
  const int coinsBefore = GameData::userData.coin;

  auto* enemy = SpawnEnemy<EnemyMele>("g1", {10.f, 0.f, 0.f});
  enemy->InitEnemy();
  EXPECT_EQ(enemy->train.Get(), gm->trainBase.Get()) << "the train comes from the state machine";
  // With 10 points left, a hit of 50 overshoots to 10 - 50 = -40, which separates the damage shown
  // from the points really lost.
  enemy->currHp = 10;
  auto* bar = enemy->gameObject()->GetComponentInChildren<HealthBarEnemy>();
  ASSERT_NE(bar, nullptr);
  std::vector<int> floated;
  const int listener = enemy->onTakeDamage.Add([&](int v) { floated.push_back(v); });

  enemy->OnTakeDame(50, false);
  EXPECT_EQ(floated, std::vector<int>{50}) << "the number shows the damage, not the 10 hit points lost";
  // Removed through the id that Add returned, so hits in the enemy's next life no longer write to
  // this test's list.
  enemy->onTakeDamage.Remove(listener);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(enemy->currHp, -40) << "no lower clamp";
  std::vector<TextFly*> numbers;
  engine.FindObjectsOfType(numbers);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_FALSE(bar->meshRenderer->enabled()) << "the bar hides at death";
  EXPECT_EQ(deaths->deaths, 1);
  EXPECT_EQ(DynamicValue::Exp_In_Level, enemy->expClaim);
  EXPECT_EQ(GameData::userData.coin, coinsBefore + enemy->coinClaim);
  EXPECT_FALSE(enemy->collider->enabled());
  ASSERT_TRUE(enemy->fxDie);

  // Hits during the death move change nothing.
  enemy->OnTakeDame(50, false);
  // Both values of the second argument are tried, so neither kind of hit can pay the reward again
  // or lower the hit points of a dead enemy.
  enemy->OnTakeDame(1, true);
  EXPECT_EQ(deaths->deaths, 1);
  EXPECT_EQ(DynamicValue::Exp_In_Level, enemy->expClaim);
  EXPECT_EQ(GameData::userData.coin, coinsBefore + enemy->coinClaim);
  EXPECT_EQ(enemy->currHp, -40);

  Run(0.6f);
  EXPECT_NEAR(enemy->transform()->position().x, 7.f, 1e-3f) << "the death move pushes it 3 units back";
  // The effect is remembered here, while the enemy still holds it, because the check below needs
  // the object after the enemy has gone back.
  engine::GameObject* fx = enemy->fxDie.Get();
  // Together with the 0.6 s above this makes 2.1 s since the death, just past the two-second
  // despawn.
  Run(1.5f);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Pools::Get("Enemys").IsSpawned(enemy->gameObject()));
  EXPECT_FALSE(engine::Pools::Get("Effects").IsSpawned(fx));

  // A new life starts whole, with the bar shown again at its first hit.
  auto* again = SpawnEnemy<EnemyMele>("g1", {10.f, 0.f, 0.f});
  ASSERT_EQ(again, enemy);
  again->InitEnemy();
  EXPECT_TRUE(again->collider->enabled());
  again->OnTakeDame(25, false);
  EXPECT_TRUE(bar->meshRenderer->enabled());
  // The bar's fill is the share of hit points left, so after a hit of 25 it is (maxHp - 25) /
  // maxHp.
  EXPECT_FLOAT_EQ(bar->meshRenderer->propertyBlock().GetFloat("_Fill"),
                  static_cast<float>(again->maxHp - 25) / static_cast<float>(again->maxHp));
  EXPECT_EQ(deaths->deaths, 1);
}

// Both enemies end up having held the same pooled effect. The first must not despawn it on its own
// way back, since by then it belongs to the second death.
TEST_F(EnemyTest, AnEnemyGoingBackLeavesTheDeathEffectAnotherDeathTookSince) {
  engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
  gmObject->AddComponent<GameManager>()->trainBase = MakeTrain();
  auto* first = SpawnEnemy<EnemyMele>("g1", {10.f, 0.f, 0.f});
  auto* second = SpawnEnemy<EnemyMele>("g1", {12.f, 0.f, 0.f});
  first->InitEnemy();
  second->InitEnemy();
  // Damage equal to the remaining points is enough to kill: reaching exactly 0 already counts as
  // dead.
  first->OnTakeDame(first->currHp, false);
  engine::GameObject* fx = first->fxDie.Get();
  ASSERT_NE(fx, nullptr);
  Run(1.2f);
  ASSERT_FALSE(engine::Pools::Get("Effects").IsSpawned(fx)) << "the effect goes back on its own after a second";
  second->OnTakeDame(second->currHp, false);
  ASSERT_EQ(second->fxDie.Get(), fx) << "the pool hands the same effect to the next death";
  // The clock is now 2.2 s after the first death but 1 s after the second, so the first enemy is
  // gone while the second is still dying.
  Run(1.f);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "the first enemy has gone back";
  EXPECT_TRUE(engine::Pools::Get("Effects").IsSpawned(fx)) << "the second death's effect still shows";
  Run(1.f);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Pools::Get("Effects").IsSpawned(fx));
}

TEST_F(EnemyTest, StrikePointsFollowTheEnemyType) {
  TrainBase* train = MakeTrain();
  struct Case {
    EnemyType type;
    engine::Transform* root;
  };
  const Case cases[] = {
      {EnemyType::g1, train->rootPointHitMele.Get()}, {EnemyType::s4, train->rootPointHitMele.Get()},
      {EnemyType::b4, train->rootPointHitMele.Get()}, {EnemyType::b1, train->rootPointHitBoss.Get()},
      {EnemyType::b3, train->rootPointHitBoss.Get()}, {EnemyType::b5, train->rootPointHitBoss5.Get()}};
  // A bare component is enough here: the strike point is chosen from the type and the train, so
  // neither a prefab nor InitEnemy is needed.
  auto* enemy = engine::GameObject::Create("melee")->AddComponent<EnemyMele>();
  enemy->train = train;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    enemy->type = c.type;
    EXPECT_EQ(enemy->GetRandomPointAttack(), c.root->GetChild(0));
  }
}

TEST_F(EnemyTest, MeleeWalksUpStrikesOnTheClipEventBacksOffAndStrikesAgain) {
  TrainBase* train = MakeTrain();
  auto* enemy = SpawnEnemy<EnemyMele>("g1", {8.f, 0.f, 0.f});
  enemy->train = train;
  enemy->InitEnemy();
  // Set after InitEnemy and before HandelAction, so the walk uses this round speed: from x = 8 to
  // x = 2 takes 6 / 3 = 2 s.
  enemy->moveSpeed = 3.f;
  enemy->HandelAction(nullptr);

  // 6 units at 3 per second, then the attack clip's damage event 0.36 s in.
  Run(2.1f);
  EXPECT_EQ(train->currHp, 1000);
  EXPECT_NEAR(enemy->transform()->position().x, 2.f, 1e-3f);
  // The clock reaches 2.6 s; the blow is due at about 2 + 0.36 = 2.36 s, so it falls between the
  // two checks.
  Run(0.5f);
  EXPECT_EQ(train->currHp, 1000 - enemy->atk);
  // 2 s of rest, 3 s backing off, 2 s of rest, then the walk back and the next blow.
  Run(2.f + 3.f);
  EXPECT_NEAR(enemy->transform()->position().x, 6.f, 1e-2f);
  // The walk back from x = 6 to x = 2 takes 4 / 3 = 1.33 s and the blow follows 0.36 s later,
  // about 1.69 s in all, which fits in the 1.5 + 0.6 s allowed after the rest.
  Run(2.f + 1.5f + 0.6f);
  EXPECT_EQ(train->currHp, 1000 - 2 * enemy->atk);

  // Killed mid-loop: nothing further reaches the train.
  enemy->OnTakeDame(enemy->currHp, false);
  // Ten seconds outlast a full round of 2 + 3 + 2 s plus the walk and the blow, so a loop that
  // outlived its enemy would show up as a third hit.
  Run(10.f);
  EXPECT_EQ(train->currHp, 1000 - 2 * enemy->atk);
}

TEST_F(EnemyTest, RangedEnemyWandersThenShootsAtTheTrain) {
  TrainBase* train = MakeTrain();
  // The route's single point is the enemy's own spawn position, which keeps the first walk short
  // and the moment of the shot predictable.
  engine::Transform* route = Points(nullptr, "route", {{10.f, 0.f, 0.f}});
  auto* enemy = SpawnEnemy<RangerEnemy>("f1", {10.f, 0.f, 0.f});
  enemy->train = train;
  enemy->InitEnemy();
  enemy->HandelAction(route);
  EXPECT_TRUE(enemy->isMoving);
  EXPECT_EQ(engine::Pools::Get("Bullets").spawnedCount(), 0);
  // At most 0.5 units to walk, 2 s of waiting, then the attack clip's event at 0.3 s.
  Run(0.2f + 2.f + 0.4f);
  EXPECT_FALSE(enemy->isMoving);
  std::vector<BulletBase*> bullets;
  engine.FindObjectsOfType(bullets);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->atkBullet, enemy->atk);
  const Vector3 toTrain =
      engine::Vectors::Normalized(train->transform()->position() - bullets[0]->transform()->position());
  // A dot product above 0.99 allows about 8 degrees between the shot's heading and the straight
  // line to the train.
  EXPECT_GT(glm::dot(bullets[0]->transform()->forward(), toTrain), 0.99f) << "the shot heads for the train";
  engine::Bone* aim = enemy->skeletonAnimation->FindBone("aim");
  EXPECT_LT(aim->x, 0.f) << "the aim bone points back toward the train";
}

}  // namespace

namespace {

// Fires one bullet along -x from the origin at each prefab standing at x = -6, so a prefab whose
// hit box is missing or out of the line of fire fails under its own name.
TEST_F(EnemyTest, EveryCommonPrefabTakesTheMainGunsBulletsOnItsHitBox) {
  MakeTrain();
  for (EnemyType type : {EnemyType::g1, EnemyType::g2, EnemyType::g3, EnemyType::f1, EnemyType::s1, EnemyType::s2,
                         EnemyType::s3, EnemyType::s4}) {
    const std::string prefab(EnemyPrefabName(type));
    SCOPED_TRACE(prefab);
    auto* enemy = SpawnEnemy<EnemyBase>(prefab, {-6.f, 0.f, 0.f});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->type, type);
    enemy->InitEnemy();
    // An intact shield would swallow the 7 damage and leave the hit points full, so it is emptied
    // first.
    if (auto* shielded = dynamic_cast<EnemyMeleShield*>(enemy)) shielded->currenthpShield = 0;
    engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(
        CombatPrefabNames::kBulletGunRank1, {0.f, 0.5f, 0.f}, engine::Quaternions::LookRotation(engine::Vectors::left));
    auto* bullet = go->GetComponent<BulletBase>();
    bullet->atkBullet = 7;
    // Without critical hits the damage is exactly 7. Both values are set before OnSpawned is
    // called, so it runs with this shot's numbers.
    bullet->criticalChance = 0.f;
    bullet->OnSpawned();
    Run(1.f);
    EXPECT_EQ(enemy->currHp, enemy->maxHp - 7);
    // Clears the line of fire, so the next bullet meets the next prefab and not this one.
    engine::Pools::Get("Enemys").Despawn(enemy->gameObject());
  }
}

}  // namespace
