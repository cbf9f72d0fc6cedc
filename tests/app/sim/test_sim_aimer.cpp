// The bot's thumb on the "Shooting" stick: what it aims at among the enemies on screen, and in a
// gold run among the banana-cats and the gold boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/headless/Aimer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/scheduler/Scheduler.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/GunController.h"
#include "game/gold/GoldTestKit.h"

namespace {

struct AimerFixture : ::testing::Test {
  engine::Engine engine;
  engine::Joystick& stick = engine.System<engine::InputSystem>().RegisterJoystick("Shooting");
  Aimer aimer{engine};

  AimerFixture() {
    engine::BuildScope scope(engine);
    engine::GameObject* gun = engine::GameObject::Create("gun");
    gun->transform()->SetPosition({0.f, 2.f, 0.f});
    gun->AddComponent<GunController>();
  }

  EnemyBase* Enemy(engine::Vector3 at, int hp = 100) {
    EnemyBase* enemy;
    {
      engine::BuildScope scope(engine);
      engine::GameObject* go = engine::GameObject::Create("enemy");
      go->transform()->SetPosition(at);
      enemy = go->AddComponent<EnemyBase>();
    }
    enemy->currHp = hp;
    return enemy;
  }
};

TEST_F(AimerFixture, LetsGoWhenNothingIsInSight) {
  stick.SetAxes(0.5f, 0.5f);
  stick.SetTouched(true);
  EXPECT_FALSE(aimer.Update());
  EXPECT_FALSE(stick.touched());
  EXPECT_EQ(stick.direction(), engine::Vector2(0.f));
}

TEST_F(AimerFixture, HoldsTowardTheNearestLivingEnemyOnTheGround) {
  Enemy({10.f, 0.f, 0.f});
  Enemy({3.f, 0.f, 4.f});
  Enemy({1.f, 0.f, -1.f}, 0);  // dying: no longer a target
  ASSERT_TRUE(aimer.Update());
  EXPECT_TRUE(stick.touched());
  // Horizontal is the ground's x, vertical its depth z.
  EXPECT_NEAR(stick.horizontal(), 0.6f, 1e-4f);
  EXPECT_NEAR(stick.vertical(), 0.8f, 1e-4f);
}

TEST_F(AimerFixture, PrefersATargetInRangeOverACloserOneStandingOnTheGun) {
  Enemy({-1.f, 1.f, 0.f});
  EnemyBase* far = Enemy({-12.f, 0.f, 0.f});
  Enemy({15.f, 0.f, 0.f});
  ASSERT_TRUE(aimer.Update());
  EXPECT_NEAR(stick.horizontal(), -1.f, 1e-4f);
  far->currHp = 0;
  ASSERT_TRUE(aimer.Update());
  EXPECT_NEAR(stick.horizontal(), 1.f, 1e-4f);

  // With nothing left in range, the one on the gun is still aimed at.
  std::vector<EnemyBase*> all;
  engine.FindObjectsOfType(all);
  for (EnemyBase* enemy : all)
    if (enemy->transform()->position().x > 0.f) enemy->currHp = 0;
  ASSERT_TRUE(aimer.Update());
  EXPECT_NEAR(stick.horizontal(), -1.f, 1e-4f);
}

}  // namespace

// In the gold play scene: the thumb follows the banana-cats in flight and lets go once every one
// out is burst; it leaves the gold boss alone while it runs in and aims at it once it has spoken.
namespace {

class GoldAimerTest : public gold_test::GoldTest {
 protected:
  engine::Joystick& Stick() { return *engine.System<engine::InputSystem>().GetJoystick("Shooting"); }
  // The direction the stick holds on the ground, against the one from the gun to `at`.
  float Agreement(engine::Vector3 at) {
    const GunController* gun = engine.FindObjectOfType<GunController>();
    const engine::Transform* root = gun->Root ? gun->Root.Get() : gun->transform();
    engine::Vector2 to(at.x - root->position().x, at.z - root->position().z);
    to /= std::sqrt(to.x * to.x + to.y * to.y);
    return Stick().horizontal() * to.x + Stick().vertical() * to.y;
  }
};

TEST_F(GoldAimerTest, FollowsBananaCatsInFlightAndTheGoldBossOnlyOnceItCanBeHit) {
  LoadGoldScene();
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return DynamicValue::canShoot; }, 20.f), 0.f);
  engine::StopAllCoroutines(run);  // no more banana-cats than those out now
  Run(3.f);                        // into the play area
  Aimer aimer(engine);
  ASSERT_TRUE(aimer.Update());
  EXPECT_TRUE(Stick().touched());
  float bestAgreement = -1.f;
  for (BananaGold* cat : Cats())
    if (cat->IsHittable()) bestAgreement = std::max(bestAgreement, Agreement(cat->transform()->position()));
  EXPECT_GT(bestAgreement, 0.95f);
  ASSERT_GT(BurstFlying(), 0);
  EXPECT_FALSE(aimer.Update());
  EXPECT_FALSE(Stick().touched());

  run->BossBatle();
  Boss5* boss = run->boss5();
  ASSERT_NE(boss, nullptr);
  Run(0.5f);
  aimer.Forget();
  EXPECT_FALSE(aimer.Update()) << "the boss cannot be hurt on its way in";
  ASSERT_GE(TickUntil([&] { return boss->CanTakeDame; }, 30.f), 0.f);
  aimer.Forget();
  ASSERT_TRUE(aimer.Update());
  EXPECT_GT(Agreement(boss->transform()->position()), 0.99f);
}

}  // namespace
