// The bot's thumb on the "Shooting" stick: what it aims at among the enemies on screen.

#include <gtest/gtest.h>

#include "app/headless/Aimer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/GunController.h"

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
