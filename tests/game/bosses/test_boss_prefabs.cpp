// The boss prefabs: classes, hit boxes on the enemy layer, looks apart from the common enemies,
// the lasers aimed at the train, the bars' fill, and a real bullet reaching a live weapon.

#include <set>
#include <string>
#include <tuple>

#include "BossTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/BossFinal.h"
#include "game/combat/enemies/BossRob.h"
#include "game/combat/enemies/BossStartGame.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/combat/enemies/LaserSkill.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/HealthBar.h"

namespace {

using engine::Vector3;

// Builds the four boss prefabs by name and checks their parts, then puts two of them to work: one
// takes a hit to show its bar on the mesh, and the gun boss walks in and is shot by a pooled
// bullet. The first three tests instantiate the prefab directly, so InitEnemy has run only where
// the test calls it; the last goes through StartBoss, which initialises the boss and sends it
// along a route. Registration of the prefabs happens in the fixture's SetUp, before each test
// body.
class BossPrefabTest : public boss_test::BossTest {};

TEST_F(BossPrefabTest, EachBossIsBuiltWithItsClassAHitBoxAndItsOwnLook) {
  const int enemyLayer = engine::LayerMask::NameToLayer("enemy");
  // A set drops duplicates, so two bosses sharing one colour would leave fewer than four entries
  // at the end.
  std::set<std::tuple<float, float, float>> colours;
  for (EnemyType type : {EnemyType::b1, EnemyType::b2, EnemyType::b3, EnemyType::b4}) {
    const std::string name(BossPrefabName(type));
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    engine::GameObject* go = engine::Prefabs::Instantiate(name);
    ASSERT_NE(go, nullptr);
    auto* boss = go->GetComponent<EnemyBase>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, type);
    switch (type) {
      case EnemyType::b1:
        EXPECT_NE(dynamic_cast<BossStartGame*>(boss), nullptr);
        break;
      case EnemyType::b2:
        EXPECT_NE(dynamic_cast<BossRob*>(boss), nullptr);
        EXPECT_FALSE(static_cast<BossRob*>(boss)->petTemplate.empty());
        break;
      case EnemyType::b3:
        EXPECT_NE(dynamic_cast<BossFinal*>(boss), nullptr);
        break;
      // Of the four types looped over, just b4 gets here.
      default:
        EXPECT_NE(dynamic_cast<BossSupper*>(boss), nullptr);
        break;
    }
    EXPECT_EQ(go->layer(), enemyLayer);
    ASSERT_TRUE(boss->collider);
    EXPECT_TRUE(boss->collider->isTrigger());
    auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Compares areas, not sides: the sprite must cover more than 1.6 * 2 = 3.2 square units.
    EXPECT_GT(sprite->size.x * sprite->size.y, 1.6f * 2.f) << "bigger than the biggest common enemy";
    colours.insert({sprite->color.r, sprite->color.g, sprite->color.b});
    EXPECT_EQ(boss->maxHp, 100) << "the catalogue's hit points until InitEnemy";
  }
  EXPECT_EQ(colours.size(), 4u) << "every boss in its own colour";
  // An empty name is how the lookup says that a type has no boss prefab; callers test for it
  // before they replace a template's prefab.
  EXPECT_TRUE(BossPrefabName(EnemyType::g1).empty());
  EXPECT_TRUE(BossPrefabName(EnemyType::b5).empty());
}

TEST_F(BossPrefabTest, GunBossWeaponsAndLasersAreWiredToThePlayField) {
  engine::GameObject* go = engine::Prefabs::Instantiate("b4");
  auto* boss = go->GetComponent<BossSupper>();
  // The chain stops at the first null, so a prefab without a part fails here and not in a
  // dereference below.
  ASSERT_TRUE(boss && boss->gunBS1 && boss->gunBS2 && boss->laser1 && boss->laser2 && boss->colBoss);
  const int enemyLayer = engine::LayerMask::NameToLayer("enemy");
  // Both weapons are cast to their common base because a braced list in a range-for needs a single
  // element type.
  for (GunBSBase* gun : {static_cast<GunBSBase*>(boss->gunBS1.Get()), static_cast<GunBSBase*>(boss->gunBS2.Get())}) {
    ASSERT_TRUE(gun->coll && gun->healthBar && gun->target && gun->skeleton);
    EXPECT_EQ(gun->gameObject()->layer(), enemyLayer);
    EXPECT_FALSE(gun->coll->enabled()) << "not hittable before the boss arrives";
    EXPECT_FALSE(gun->target->activeSelf());
    EXPECT_EQ(gun->nameSkinCrash, "crash");
  }
  EXPECT_FALSE(boss->gunBS1->bulletTemplate.empty());
  EXPECT_TRUE(boss->gunBS1->gunL && boss->gunBS1->bulletSpawnPos && boss->gunBS1->bulletSpawnPos2);
  for (LaserSkill* beam : {boss->laser1.Get(), boss->laser2.Get()}) {
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    // The bosses enter from the left; the train waits on their right.
    EXPECT_NEAR(beam->transform()->forward().x, 1.f, 1e-4f) << "the beams point at the train";
  }
}

TEST_F(BossPrefabTest, BossBarsShowTheirFillOnTheMesh) {
  engine::GameObject* go = engine::Prefabs::Instantiate("b3");
  auto* boss = go->GetComponent<BossFinal>();
  boss->InitEnemy();
  // The quarter is a whole-number division. With 100 hit points it takes 25 and leaves 0.75; with
  // a total not divisible by four the fill lands slightly above, within the tolerance for totals
  // of 75 and up.
  boss->OnTakeDame(boss->maxHp / 4, false);
  // The property block is read after a frame has passed, so a fill written during the update is
  // already on the mesh.
  engine.Tick(0.02f);
  auto* mesh = boss->healthBar->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_NEAR(mesh->propertyBlock().GetFloat("_Fill"), 0.75f, 0.01f);
}

TEST_F(BossPrefabTest, APlayerBulletHitsALiveWeaponThroughPhysics) {
  GameData::userData.curentLevelNum = 3;
  auto* boss = StartBoss<BossSupper>("b4", {12.f, 0.f, 0.f}, {9.f, 0.f, 0.f});
  ASSERT_NE(boss, nullptr);
  // The boss has 3 units to walk, so two seconds leave time for the arrival that makes the first
  // weapon hittable.
  Run(2.f);
  ASSERT_TRUE(boss->gunBS1->IsHittable());
  boss->isAttack = true;  // holds the boss still
  GunBS1* gun = boss->gunBS1.Get();
  // The aim point follows the collider's own transform, read after the boss is held, so it does
  // not go stale while the bullet flies.
  const Vector3 at = gun->coll->transform()->position() + Vector3(0.f, 0.45f, 0.f);
  engine::GameObject* shot = engine::Pools::Get("Bullets").Spawn(
      CombatPrefabNames::kBulletGunRank1, at + Vector3(0.f, 0.f, -3.f), engine::Quaternions::identity);
  ASSERT_NE(shot, nullptr);
  auto* bullet = shot->GetComponent<BulletBase>();
  bullet->atkBullet = 30;
  // With no chance of a critical hit the loss is exactly the 30 set above.
  bullet->criticalChance = 0.f;
  bullet->OnSpawned();
  const int hp = gun->currHp;
  Run(1.f);
  EXPECT_EQ(gun->currHp, hp - 30);
  EXPECT_EQ(boss->currHp, boss->maxHp) << "the body behind stays untouched";
}

}  // namespace
