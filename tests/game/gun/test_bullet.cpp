// Projectiles without enemies: kinds and their damage multipliers, contact behaviour by the run's
// interaction (despawn, pierce) and by the bullet's own layer, impact effects, critical draws,
// play-area limits, life time and the arc's unreachable target.

#include <cmath>

#include "GunTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;
namespace names = CombatPrefabNames;

// Fires pooled bullets into empty space or at bare hit boxes, so that what a contact does to the
// bullet itself can be checked apart from any damage to an enemy. Most cases go through Fire,
// which sets damage and kind before OnSpawned; the arc case spawns by hand because its target must
// be set by then too. Run then moves time on, and the bullet's active flag and position tell how
// its flight ended. How a player bullet reacts to contact comes from the static
// Bullet_Interact_In_Level, set before the shot it is meant for.
class BulletTest : public gun_test::CombatTest {
 protected:
  // A plain hit box (no damage receiver) on a named layer.
  engine::GameObject* HitBox(const char* layer, Vector3 at, float radius = 0.5f) {
    engine::GameObject* go = engine::GameObject::Create("box");
    // The layer decides which shots meet the box: the cases use "enemy" for the player's bullets
    // and "player" for an enemy's.
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->transform()->SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go;
  }
};

TEST_F(BulletTest, KindPicksTheVisualAndTruncatesTheDamageProduct) {
  struct Case {
    TypeBullet type;
    int fired;
    int dealt;
    const char* shown;
  };
  // 7 becoming 10 shows the truncation: one and a half times 7 is 10.5, which rounding would make
  // 11. The last two kinds keep the damage as fired and share the plain visual.
  const Case cases[] = {{TypeBullet::Triple, 12, 24, "tripleBullet"},
                        {TypeBullet::Double, 7, 10, "doubleBullet"},
                        {TypeBullet::Quater, 10, 25, "quaterBullet"},
                        {TypeBullet::Pierce, 12, 12, "bullet"},
                        {TypeBullet::Defaul, 12, 12, "bullet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    BulletBase* b = Fire(names::kBulletGunRank1, Vector3(0.f), engine::Vectors::right, c.fired, c.type);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->atkBullet, c.dealt);
    int shown = 0;
    // Counting the active visuals as well as checking the name catches a second one left on beside
    // the right one.
    for (engine::GameObject* v : {b->bullet.Get(), b->doubleBullet.Get(), b->tripleBullet.Get(), b->quaterBullet.Get()})
      if (v->activeSelf()) {
        ++shown;
        EXPECT_EQ(v->name(), c.shown);
      }
    EXPECT_EQ(shown, 1);
    // Goes back to the pool, so the next case can be handed this same bullet and must then switch
    // this kind's visual off.
    b->DespawnProjectile();
  }
  // A template without the four visuals keeps the shooter's damage whatever its kind.
  BulletBase* plain = Fire(names::kBulletSupport, Vector3(0.f), engine::Vectors::right, 12, TypeBullet::Triple);
  EXPECT_EQ(plain->atkBullet, 12);
}

TEST_F(BulletTest, PlayerBulletDespawnsOnContactUnlessTheRunPierces) {
  HitBox("enemy", Vector3(-2.f, 0.f, 0.f));
  HitBox("enemy", Vector3(-4.f, 0.f, 0.f));
  HitBox("enemy", Vector3(-6.f, 0.f, 0.f));

  BulletBase* b = Fire(names::kBulletGunRank1, Vector3(0.f), engine::Vectors::left, 10);
  Run(0.5f);
  // The pool deactivates a bullet and does not destroy it, so the pointer can still be asked for
  // its state and last position.
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "the default interaction ends the bullet on its first contact";
  EXPECT_EQ(LiveImpacts(), 1);
  // The first box ends at x -2.5 and the second begins at -3.5, so staying above -3 means the
  // bullet never reached the second.
  EXPECT_GT(b->transform()->position().x, -3.f);

  // Clears the first shot's impact, so that the count of 3 below belongs to the piercing bullet
  // alone.
  engine::Pools::Get("Effects").DespawnAll();
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Pierce;
  b = Fire(names::kBulletGunRank1, Vector3(0.f), engine::Vectors::left, 10);
  Run(0.5f);
  EXPECT_TRUE(b->gameObject()->activeSelf()) << "a piercing bullet flies on";
  EXPECT_EQ(LiveImpacts(), 3) << "one impact at each box passed";
  // The last box spans -5.5 to -6.5, so the bullet has left it behind.
  EXPECT_LT(b->transform()->position().x, -6.5f);
}

TEST_F(BulletTest, EnemyBulletDespawnsOnFirstContactEvenWhileTheRunPierces) {
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Pierce;
  HitBox("player", Vector3(2.f, 0.f, 0.f));
  BulletBase* b = Fire(names::kBulletEnemy, Vector3(0.f), engine::Vectors::right, 10);
  Run(0.5f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(LiveImpacts(), 1);
  ASSERT_TRUE(b->impactParticlePool);
  // A despawned bullet keeps its last position, which is where the impact has to sit.
  EXPECT_NEAR(b->impactParticlePool->position().x, b->transform()->position().x, 1e-4f);
}

TEST_F(BulletTest, PlayAreaEndsBulletsExceptTowardLargerX) {
  struct Case {
    Vector3 from;
    Vector3 heading;
    float aliveAfter;  // seconds it is still flying
    float goneAfter;
  };
  // The first three start just inside a limit and fly straight at it, so they are gone within 0.1
  // s, long before their life time could end them.
  const Case cases[] = {
      {{-14.6f, 0.f, 0.f}, engine::Vectors::left, 0.f, 0.1f},
      {{0.f, 0.f, 6.7f}, engine::Vectors::forward, 0.f, 0.1f},
      {{0.f, 0.f, -6.7f}, engine::Vectors::back, 0.f, 0.1f},
      {{0.f, 0.f, 0.f}, engine::Vectors::right, 1.9f, 2.1f},  // no upper x limit: its life time ends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading.x << "," << c.heading.z);
    BulletBase* b = Fire(names::kBulletGunRank1, c.from, c.heading, 10);
    if (c.aliveAfter > 0.f) {
      Run(c.aliveAfter);
      EXPECT_TRUE(b->gameObject()->activeSelf());
      // Runs only the remainder: 1.9 s and then 0.2 s make 2.1 s in all, which puts the end of the
      // life time between the two checks.
      Run(c.goneAfter - c.aliveAfter);
    } else {
      Run(c.goneAfter);
    }
    EXPECT_FALSE(b->gameObject()->activeSelf());
  }
}

TEST_F(BulletTest, CriticalChanceZeroNeverAndOneAlwaysDoubles) {
  BulletBase* b = Fire(names::kBulletSupport, Vector3(0.f), engine::Vectors::right, 10);
  for (int i = 0; i < 200; ++i) {
    // Starts as true so that RollHit has to write false itself; a flag left untouched would fail
    // the check.
    bool critical = true;
    b->criticalChance = 0.f;
    EXPECT_EQ(b->RollHit(critical), 10);
    EXPECT_FALSE(critical);
    b->criticalChance = 1.f;
    // The doubling is in the returned value only: the next round expects 10 again from the same
    // bullet.
    EXPECT_EQ(b->RollHit(critical), 20);
    EXPECT_TRUE(critical);
  }
}

TEST_F(BulletTest, ArcTowardAnUnreachableTargetLaunchesWithNoSpeedInsteadOfNotANumber) {
  engine::GameObject* go =
      engine::Pools::Get("Bullets").Spawn(names::kBulletEnemyArc, Vector3(0.f), engine::Quaternions::identity);
  auto* b = go->GetComponent<BulletBase>();
  b->target = Vector3(0.f, -100.f, 0.f);  // far below: no 45-degree launch reaches it
  b->atkBullet = 5;
  // Launches the arc, so the target and the damage have to be set before this call.
  b->OnSpawned();
  const Vector3 v = b->rg->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_EQ(v, Vector3(0.f));
  Run(0.1f);
  // A step of physics would carry a bad velocity on into the position, so that is checked as well.
  EXPECT_TRUE(std::isfinite(b->transform()->position().y));

  // A reachable target gets the launch speed of the arc formula, rising at 45 degrees (y is up,
  // the distance is on the x-z ground).
  b->transform()->SetPosition(Vector3(0.f));
  b->ArcFly(Vector3(3.f, 0.f, 4.f));  // d = 5; speed = sqrt(5 g)
  const float g = 9.81f;
  const Vector3 v0 = b->rg->velocity();
  // For a target at launch height, 45 degrees gives speed squared = g times distance: 9.81 * 5 =
  // 49.05, or about 7.
  EXPECT_NEAR(glm::length(v0), std::sqrt(5.f * g), 1e-3f);
  // At 45 degrees the upward speed equals the speed along the ground, about 4.95 each here.
  EXPECT_NEAR(v0.y, std::sqrt(v0.x * v0.x + v0.z * v0.z), 1e-3f);
  EXPECT_NEAR(v0.x / v0.z, 3.f / 4.f, 1e-4f);
  EXPECT_FALSE(b->isStraight);
}

}  // namespace
