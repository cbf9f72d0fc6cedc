// Projectiles against what they hit: damage and criticals on enemies, piercing through a line of
// them, the two bounce hops, bounce target choice (Boss 5, the dead, range, ties, and the grid's
// pick against a scan on a crowded field), candidates
// taken afresh at each enabling (also within one frame), hits on the train, and the enemy's floating number.

#include <algorithm>
#include <random>
#include <vector>

#include "BounceScan.h"
#include "GunTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextLabel.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyGrid.h"
#include "game/combat/train/TextFly.h"
#include "game/combat/train/TextHp.h"
#include "game/combat/train/TrainBase.h"

namespace {

using engine::Vector3;
namespace names = CombatPrefabNames;

class BulletTargetTest : public gun_test::CombatTest {
 protected:
  // A common enemy with a hit box; plenty of hit points so that no hit kills it.
  EnemyBase* Enemy(Vector3 at, int hp = 1000, EnemyType type = EnemyType::g1) {
    engine::GameObject* go = engine::GameObject::Create("enemy");
    go->SetLayer(engine::LayerMask::NameToLayer("enemy"));
    go->transform()->SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* e = go->AddComponent<EnemyBase>();
    e->maxHp = e->currHp = hp;
    e->type = type;
    return e;
  }
  int Lost(const EnemyBase* e) const { return e->maxHp - e->currHp; }
  BulletBase* Shot(Vector3 from, Vector3 heading, int damage) {
    BulletBase* b = Fire(names::kBulletGunRank1, from, heading, damage);
    b->criticalChance = 0.f;
    return b;
  }
};

TEST_F(BulletTargetTest, DefaultBulletHitsTheFirstEnemyOnlyWithCriticalsDoubled) {
  EnemyBase* a = Enemy({-2.f, 0.f, 0.f});
  EnemyBase* b = Enemy({-4.f, 0.f, 0.f});
  Shot(Vector3(0.f), engine::Vectors::left, 10);
  Run(0.5f);
  EXPECT_EQ(Lost(a), 10);
  EXPECT_EQ(Lost(b), 0);

  BulletBase* critical = Shot(Vector3(0.f), engine::Vectors::left, 10);
  critical->criticalChance = 1.f;
  Run(0.5f);
  EXPECT_EQ(Lost(a), 30);
}

TEST_F(BulletTargetTest, PierceDamagesEveryEnemyPassedWithAnImpactAtEach) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Pierce;
  std::vector<EnemyBase*> line = {Enemy({-2.f, 0.f, 0.f}), Enemy({-4.f, 0.f, 0.f}), Enemy({-6.f, 0.f, 0.f})};
  BulletBase* b = Shot(Vector3(0.f), engine::Vectors::left, 7);
  Run(0.5f);
  for (EnemyBase* e : line) EXPECT_EQ(Lost(e), 7);
  EXPECT_EQ(LiveImpacts(), 3);
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(BulletTargetTest, TwoHopBounceGoesOntoTheTouchedEnemyThenToTheNextAndEndsThere) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  EnemyBase* a = Enemy({-2.f, 0.f, 0.f});
  EnemyBase* b = Enemy({-2.f, 0.f, 4.f});
  EnemyBase* far = Enemy({-150.f, 0.f, 0.f});
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  ASSERT_EQ(shot->listEnemy.size(), 3u);
  Run(0.1f);  // touches A
  ASSERT_EQ(Lost(a), 10);
  EXPECT_EQ(shot->listEnemy.size(), 2u) << "the first hop is onto A, which leaves the candidates";
  EXPECT_TRUE(shot->gameObject()->activeSelf());
  Run(1.f);
  EXPECT_EQ(Lost(a), 10);
  EXPECT_EQ(Lost(b), 10);
  EXPECT_EQ(Lost(far), 0);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_LT(glm::length(shot->transform()->position() - b->transform()->position()), 0.6f) << "ended at B";
}

TEST_F(BulletTargetTest, OneHopEndsOnTheTouchedEnemyAndThreeHopsFlyOn) {
  struct Case {
    TypeBullet interact;
    bool aliveAfter;
  };
  for (const Case& c : {Case{TypeBullet::Boucing1, false}, Case{TypeBullet::Boucing3, true}}) {
    SCOPED_TRACE(static_cast<int>(c.interact));
    DynamicValue::Bullet_Interact_In_Level = c.interact;
    EnemyBase* a = Enemy({-2.f, 0.f, 0.f});
    EnemyBase* b = Enemy({-2.f, 0.f, 4.f});
    BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
    Run(0.3f);
    EXPECT_EQ(Lost(a), 10);
    EXPECT_EQ(Lost(b), 0);
    EXPECT_EQ(shot->gameObject()->activeSelf(), c.aliveAfter);
    shot->DespawnProjectile();
    engine.DestroyImmediate(a->gameObject());
    engine.DestroyImmediate(b->gameObject());
  }
}

TEST_F(BulletTargetTest, BounceTargetChoice) {
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  shot->isStraight = false;
  auto pick = [&](std::vector<EnemyBase*> candidates) {
    shot->listEnemy.clear();
    for (EnemyBase* e : candidates) shot->listEnemy.emplace_back(e);
    return shot->ClosestEnemy();
  };
  EnemyBase* boss5 = Enemy({1.f, 0.f, 0.f}, 1000, EnemyType::b5);
  EnemyBase* near = Enemy({3.f, 0.f, 0.f});
  EnemyBase* dead = Enemy({0.5f, 0.f, 0.f}, 0);
  EnemyBase* tieFirst = Enemy({0.f, 0.f, 5.f});
  EnemyBase* tieSecond = Enemy({0.f, 0.f, -5.f});
  EnemyBase* outOfRange = Enemy({100.f, 0.f, 0.f});
  EXPECT_EQ(pick({boss5, near}), near) << "Boss 5 is never a bounce target";
  EXPECT_EQ(pick({boss5}), nullptr);
  EXPECT_EQ(pick({dead, near}), near);
  EXPECT_EQ(pick({tieFirst, tieSecond}), tieFirst);
  EXPECT_EQ(pick({tieSecond, tieFirst}), tieSecond);
  EXPECT_EQ(pick({outOfRange}), nullptr) << "only enemies nearer than 100 units";
  shot->listEnemy.clear();
  EXPECT_EQ(shot->ClosestEnemy(), nullptr);
}

// The pick comes from a grid of where the enemies stand; on a crowded lattice, where distances tie
// all the time, it must be the scan's pick whatever happens between two picks: enemies moving,
// dying, leaving, being destroyed and replaced (their grid numbers given again), hops taking the
// pick out of the list, and lists written by hand in any order, with repeats.
TEST_F(BulletTargetTest, GridPickIsTheScansPickOnACrowdedFieldWithTies) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  std::vector<EnemyBase*> field;
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 12; ++k)
      field.push_back(Enemy({-20.f + static_cast<float>(i), 0.f, -6.f + static_cast<float>(k)}));
  field[7]->currHp = 0;
  field[40]->type = EnemyType::b5;
  field[41]->gameObject()->SetActive(false);
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  std::mt19937 rng(18);
  auto pickOf = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto lattice = [&](int spread) { return static_cast<float>(static_cast<int>(rng() % (2 * spread + 1)) - spread); };
  int ties = 0, hops = 0;
  for (int round = 0; round < 600; ++round) {
    EnemyBase* someone = field[pickOf(field.size())];
    switch (rng() % 8) {
      case 0:  // steps onto another lattice point, half point or height
        someone->transform()->SetPosition(
            Vector3(lattice(22) + 0.5f * static_cast<float>(rng() % 2), static_cast<float>(rng() % 2), lattice(8)));
        break;
      case 1:
        someone->currHp = someone->currHp > 0 ? 0 : 1000;
        break;
      case 2:
        someone->gameObject()->SetActive(!someone->gameObject()->activeSelf());
        break;
      case 3: {  // destroyed; a newcomer may take its grid number
        const Vector3 at = someone->transform()->position();
        engine.DestroyImmediate(someone->gameObject());
        std::erase(field, someone);
        field.push_back(Enemy(at));
        break;
      }
      case 4:  // a fresh flight takes the enemies active now
        shot->DespawnProjectile();
        shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
        break;
      case 5: {  // a list written by hand: a shuffled part of the field, some listed twice
        std::vector<EnemyBase*> part(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(pickOf(field.size())));
        std::shuffle(part.begin(), part.end(), rng);
        shot->listEnemy.clear();
        for (EnemyBase* e : part) shot->listEnemy.emplace_back(e);
        for (size_t i = 0; i < part.size() / 4; ++i) shot->listEnemy.emplace_back(part[i]);
        break;
      }
      default:
        break;
    }
    // From lattice points (ties), between them, and from far off the field (beyond the radius
    // and just within it).
    const int where = static_cast<int>(rng() % 4);
    const Vector3 from = where == 0   ? Vector3(lattice(20), 0.f, lattice(7))
                         : where == 1 ? Vector3(lattice(20) + 0.5f, 0.5f, lattice(7) - 0.5f)
                         : where == 2 ? Vector3(lattice(20) * 0.37f, 0.f, lattice(7) * 1.9f)
                                      : Vector3(60.f + 10.f * lattice(6), 0.f, lattice(50));
    shot->transform()->SetPosition(from);
    EnemyBase* expected = gun_test::PickByScan(shot);
    ASSERT_EQ(shot->ClosestEnemy(), expected) << "round " << round;
    if (expected) {
      for (const engine::Ref<EnemyBase>& c : shot->listEnemy) {
        EnemyBase* e = c.Get();
        if (e && e != expected && e->IsAlive() && e->gameObject()->activeInHierarchy() &&
            engine::Vectors::Distance(from, e->transform()->position()) ==
                engine::Vectors::Distance(from, expected->transform()->position()))
          ++ties;
      }
      if (rng() % 3 == 0) {  // a hop onto the pick takes it out of the candidates
        shot->Bouncing(2);
        ++hops;
        ASSERT_EQ(shot->ClosestEnemy(), gun_test::PickByScan(shot)) << "after the hop of round " << round;
      }
    }
  }
  EXPECT_GT(ties, 50) << "the field must tie often to test the order of ties";
  EXPECT_GT(hops, 50);
}

// The grid numbers enemies and gives a destroyed enemy's number to the next newcomer: a flight
// that listed the destroyed one must not take the newcomer for it.
TEST_F(BulletTargetTest, ANewcomerInTheGridNumberOfADestroyedCandidateIsNoCandidate) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  EnemyBase* gone = Enemy({-1.f, 0.f, 0.f});
  EnemyBase* far = Enemy({-9.f, 0.f, 0.f});
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  engine.DestroyImmediate(gone->gameObject());
  EXPECT_EQ(shot->ClosestEnemy(), far);
  EnemyBase* newcomer = Enemy({-1.f, 0.f, 0.f});
  EXPECT_EQ(shot->ClosestEnemy(), far) << "the newcomer came after the flight began";
  BulletBase* next = Shot(Vector3(0.f, 0.f, 0.5f), engine::Vectors::left, 10);
  EXPECT_EQ(next->ClosestEnemy(), newcomer);
}

TEST_F(BulletTargetTest, CandidatesAreTheEnemiesActiveAtEachEnabling) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing1;
  EnemyBase* a = Enemy({5.f, 0.f, 0.f});
  engine.Tick(0.02f);
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  ASSERT_EQ(shot->listEnemy.size(), 1u);
  EXPECT_EQ(shot->listEnemy[0].Get(), a);
  shot->DespawnProjectile();
  engine.Tick(0.02f);

  a->gameObject()->SetActive(false);
  EnemyBase* b = Enemy({6.f, 0.f, 0.f});
  engine.Tick(0.02f);
  BulletBase* again = Shot(Vector3(0.f), engine::Vectors::left, 10);
  ASSERT_EQ(again, shot) << "the pool hands the same bullet back";
  ASSERT_EQ(again->listEnemy.size(), 1u);
  EXPECT_EQ(again->listEnemy[0].Get(), b);
}

TEST_F(BulletTargetTest, BulletsEnabledTogetherTakeEnemiesOutOfTheirOwnCandidatesOnly) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  EnemyBase* a = Enemy({-2.f, 0.f, 0.f});
  EnemyBase* b = Enemy({-2.f, 0.f, 3.f});
  engine.Tick(0.02f);
  BulletBase* first = Shot(Vector3(0.f), engine::Vectors::left, 10);
  BulletBase* second = Shot(Vector3(0.f, 0.f, 0.5f), engine::Vectors::left, 10);
  EnemyGrid& grid = EnemyGrid::Current();
  first->listEnemy.Remove(a, grid);
  first->listEnemy.Remove(a, grid);
  ASSERT_EQ(first->listEnemy.size(), 1u) << "an enemy already taken out is not taken twice";
  EXPECT_EQ(first->listEnemy[0].Get(), b);
  EXPECT_EQ(first->ClosestEnemy(), b);
  ASSERT_EQ(second->listEnemy.size(), 2u);
  EXPECT_EQ(second->ClosestEnemy(), a);

  // Adding by hand afterwards keeps what is left, in order, and still touches no other bullet.
  first->listEnemy.emplace_back(a);
  ASSERT_EQ(first->listEnemy.size(), 2u);
  EXPECT_EQ(first->listEnemy[0].Get(), b);
  EXPECT_EQ(first->listEnemy[1].Get(), a);
  EXPECT_EQ(first->ClosestEnemy(), a);
  EXPECT_EQ(second->listEnemy.size(), 2u);
}

TEST_F(BulletTargetTest, AnEnemyEnabledAgainWithinTheFrameIsACandidateInItsPlaceOfCreation) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  EnemyBase* earlier = Enemy({5.f, 0.f, 0.f});
  EnemyBase* later = Enemy({6.f, 0.f, 0.f});
  earlier->gameObject()->SetActive(false);
  engine::Pools::Get("Bullets").Preload(names::kBulletGunRank1, 3);
  engine.Tick(0.02f);
  // Within one frame, as a wave re-enables a pooled enemy between two shots of a volley: the
  // number of objects does not change (the bullets come from the pool), the set of active enemies does.
  BulletBase* first = Shot(Vector3(0.f), engine::Vectors::left, 10);
  ASSERT_EQ(first->listEnemy.size(), 1u);
  earlier->gameObject()->SetActive(true);
  BulletBase* second = Shot(Vector3(0.f, 0.f, 1.f), engine::Vectors::left, 10);
  ASSERT_EQ(second->listEnemy.size(), 2u);
  EXPECT_EQ(second->listEnemy[0].Get(), earlier) << "candidates keep the order the enemies were made in";
  EXPECT_EQ(second->listEnemy[1].Get(), later);
  later->gameObject()->SetActive(false);
  EXPECT_EQ(Shot(Vector3(0.f, 0.f, 2.f), engine::Vectors::left, 10)->listEnemy.size(), 1u);
}

TEST_F(BulletTargetTest, BulletFiredBeforeTheRunBouncesTakesItsCandidatesAtItsFirstContact) {
  EnemyBase* a = Enemy({-2.f, 0.f, 0.f});
  EnemyBase* b = Enemy({-2.f, 0.f, 3.f});
  BulletBase* shot = Shot(Vector3(0.f), engine::Vectors::left, 10);
  EXPECT_TRUE(shot->listEnemy.empty()) << "a bullet that cannot bounce gathers nothing";
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Boucing2;
  Run(1.f);
  EXPECT_EQ(Lost(a), 10);
  EXPECT_EQ(Lost(b), 10) << "it still hops on to the next enemy";
  EXPECT_FALSE(shot->gameObject()->activeSelf());

  // Enemy bullets never bounce, whatever the run does.
  BulletBase* enemyShot = Fire(names::kBulletEnemy, Vector3(0.f), engine::Vectors::right, 5);
  EXPECT_TRUE(enemyShot->listEnemy.empty());
}

TEST_F(BulletTargetTest, TrainTakesPlainHitsAndBossBulletsAsCriticalBossHits) {
  engine::GameObject* go = engine::GameObject::Create("train");
  go->SetLayer(engine::LayerMask::NameToLayer("player"));
  go->transform()->SetPosition(Vector3(3.f, 0.f, 0.f));
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* train = go->AddComponent<TrainBase>();
  train->maxHp = train->currHp = 1000;
  struct Case {
    std::string_view prefab;
    float criticalChance;
    int lost;
  };
  // Plain enemy bullets are never critical on the train, whatever their chance.
  for (const Case& c : {Case{names::kBulletEnemy, 1.f, 10}, Case{names::kBulletBoss, 0.f, 20}}) {
    SCOPED_TRACE(c.prefab);
    const int before = train->currHp;
    BulletBase* b = Fire(c.prefab, Vector3(0.f), engine::Vectors::right, 10, TypeBullet::Defaul);
    b->Type = c.prefab == names::kBulletBoss ? TypeBullet::Boss : TypeBullet::Defaul;
    b->criticalChance = c.criticalChance;
    Run(0.6f);
    EXPECT_EQ(before - train->currHp, c.lost);
    EXPECT_FALSE(b->gameObject()->activeSelf());
  }
}

TEST_F(BulletTargetTest, EnemyNumberShowsTheHitNotTheHitPointsLost) {
  EnemyBase* e = Enemy({-2.f, 0.f, 0.f}, 1000);
  engine::GameObject* numberObject = engine::GameObject::Create("Number", e->transform());
  numberObject->AddComponent<engine::TextLabel>();
  auto* fly = numberObject->AddComponent<TextFly>();
  auto* feed = numberObject->AddComponent<TextHp>();
  engine.Tick(0.02f);
  ASSERT_EQ(feed->enemyBase.Get(), e);
  e->currHp = 5;
  e->OnTakeDame(12, false);
  EXPECT_EQ(fly->value->text, "-12");
  numberObject->SetActive(false);
  e->currHp = 1000;
  e->OnTakeDame(3, false);
  EXPECT_EQ(fly->value->text, "-12") << "a disabled feed hears nothing";
}

}  // namespace
