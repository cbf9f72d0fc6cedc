// What a shot and a hit look like in the play scene built from the shipped prefabs: the main
// gun's shots flash at the muzzle from the effects pool, which stops growing once the gun's rate
// of fire is covered; a common enemy's and a boss's picture light up when a hit lands and go
// back to their own colours right after.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "RoadScene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/BossStartGame.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyHitFlash.h"
#include "game/combat/train/GunController.h"
#include "game/scenes/BossPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/ui/shell/MainMenu.h"
#include "game/util/EffectPop.h"

namespace {

class FeedbackEffectsTest : public flow_test::RoadTest {
 protected:
  // Level 2 as one phase of `enemyType` (a common kind or a boss), played up to its start.
  void StartLevelWith(int enemyType, int phaseType, int amount = 1) {
    LoadPlayScene(2, "[{\"type\": " + std::to_string(phaseType) + ", \"turns\": [{\"enemyType\": " +
                         std::to_string(enemyType) + ", \"amountEnemy\": " + std::to_string(amount) +
                         ", \"turnType\": " + (phaseType == 3 ? "2" : "1") + ", \"startPositonType\": 2}]}]");
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr) {
      const std::string_view boss = BossPrefabName(tpl.type);
      tpl.prefab = std::string(boss.empty() ? EnemyPrefabName(tpl.type) : boss);
    }
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }
  // How brightly the window lights the picture's silhouette: 0 when it shows its own colours.
  static float Lit(const engine::SpriteRenderer* sprite) {
    if (!sprite->HasPropertyBlock() || !sprite->propertyBlock().HasColor("_Black")) return 0.f;
    return sprite->propertyBlock().GetColor("_Black").r;
  }
  // The shown picture of a live effect of the pool "Effects" named `effect`; null when none is out.
  EffectPop* LivePicture(std::string_view effect) {
    std::vector<EffectPop*> pops;
    engine.FindObjectsOfType(pops);
    for (EffectPop* pop : pops)
      if (pop->transform()->parent() && pop->transform()->parent()->gameObject()->name() == effect) return pop;
    return nullptr;
  }
  int LiveMuzzleFlashes() {
    std::vector<engine::ParticleEffect*> effects;
    engine.FindObjectsOfType(effects);
    int n = 0;
    for (engine::ParticleEffect* fx : effects)
      if (fx->gameObject()->name() == CombatPrefabNames::kFxMuzzle) ++n;
    return n;
  }
};

TEST_F(FeedbackEffectsTest, TheMainGunFlashesAtTheMuzzleFromThePool) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  ASSERT_TRUE(Current<MainMenu>());
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  engine::Joystick* stick = engine.System<engine::InputSystem>().GetJoystick("Shooting");
  ASSERT_NE(stick, nullptr);
  stick->SetAxes(-1.f, 0.f);  // down the field, away from the train
  stick->SetTouched(true);

  int most = 0;
  for (int i = 0; i < 100; ++i) {
    engine.Tick(0.02f);
    most = std::max(most, LiveMuzzleFlashes());
  }
  EXPECT_GT(most, 0) << "no muzzle flash in two seconds of fire";
  engine::SpawnPool& pool = engine::Pools::Get("Effects");
  const int built = LiveMuzzleFlashes() + pool.freeCount(CombatPrefabNames::kFxMuzzle);
  Run(3.f);
  EXPECT_EQ(LiveMuzzleFlashes() + pool.freeCount(CombatPrefabNames::kFxMuzzle), built) << "the pool kept growing";
}

TEST_F(FeedbackEffectsTest, ACommonEnemyLightsUpOnEachHitAndFadesBackAtOnce) {
  StartLevelWith(static_cast<int>(EnemyType::g1), 1);
  EnemyBase* enemy = nullptr;
  ASSERT_GE(TickUntil([&] { return (enemy = engine::FindObjectOfType<EnemyBase>()) != nullptr; }, 10.f), 0.f);
  auto* sprite = enemy->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(enemy->gameObject()->GetComponent<EnemyHitFlash>(), nullptr);
  DynamicValue::canShoot = false;
  EXPECT_EQ(Lit(sprite), 0.f);

  enemy->OnTakeDame(1, false);
  const float fresh = Lit(sprite);
  EXPECT_GT(fresh, 0.5f);
  Run(0.06f);
  const float fading = Lit(sprite);
  EXPECT_GT(fading, 0.f);
  EXPECT_LT(fading, fresh);
  // A second hit during the fade lights it fully again.
  enemy->OnTakeDame(1, false);
  EXPECT_FLOAT_EQ(Lit(sprite), fresh);
  Run(0.2f);
  EXPECT_EQ(Lit(sprite), 0.f);

  // The killing hit flashes too; the enemy goes back to its pool unlit.
  enemy->OnTakeDame(enemy->currHp, false);
  EXPECT_GT(Lit(sprite), 0.5f);
  ASSERT_GE(TickUntil([&] { return !enemy->gameObject()->activeSelf(); }, 5.f), 0.f);
  EXPECT_EQ(Lit(sprite), 0.f);
}

TEST_F(FeedbackEffectsTest, ABossBlinksOnAHitInsteadOfStayingWhite) {
  StartLevelWith(static_cast<int>(EnemyType::b1), 3);
  BossStartGame* boss = nullptr;
  ASSERT_GE(TickUntil([&] { return (boss = engine::FindObjectOfType<BossStartGame>()) != nullptr; }, 30.f), 0.f);
  auto* sprite = boss->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  DynamicValue::canShoot = false;
  Run(1.f);
  boss->OnTakeDame(1, false);
  EXPECT_GT(Lit(sprite), 0.5f);
  Run(0.3f);
  EXPECT_EQ(Lit(sprite), 0.f);
}

// A fallen enemy leaves a puff of dust and a struck one a burst where the round hit: pictures of
// the art set that pop up, fade out within their effect's life and come back fresh from the pool.
TEST_F(FeedbackEffectsTest, KillsAndImpactsShowTheirPicturePoppingAndFading) {
  StartLevelWith(static_cast<int>(EnemyType::g1), 1, 4);
  EnemyBase* enemy = nullptr;
  ASSERT_GE(TickUntil([&] { return (enemy = engine::FindObjectOfType<EnemyBase>()) != nullptr; }, 10.f), 0.f);
  DynamicValue::canShoot = false;
  enemy->OnTakeDame(enemy->currHp, false);
  EffectPop* puff = LivePicture(CombatPrefabNames::kFxDeath);
  ASSERT_NE(puff, nullptr) << "no death burst";
  auto* sprite = puff->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, "fx/burst");
  EXPECT_GT(sprite->color.a, 0.9f);
  const float small = puff->transform()->localScale().x;
  Run(0.1f);
  EXPECT_GT(puff->transform()->localScale().x, small) << "the puff grows";
  EXPECT_GT(sprite->color.a, 0.f);
  Run(0.5f);
  EXPECT_EQ(sprite->color.a, 0.f) << "faded before its effect goes back to the pool";

  // The main gun aimed at the others as a thumb would: its rounds strike them.
  DynamicValue::canShoot = true;
  engine::Joystick* stick = engine.System<engine::InputSystem>().GetJoystick("Shooting");
  ASSERT_NE(stick, nullptr);
  GunController* gun = engine::FindObjectOfType<GunController>();
  ASSERT_NE(gun, nullptr);
  EffectPop* burst = nullptr;
  const float seconds = TickUntil(
      [&] {
        std::vector<EnemyBase*> enemies;
        engine.FindObjectsOfType(enemies);
        for (EnemyBase* e : enemies)
          if (e->IsAlive()) {
            const engine::Vector3 d = e->transform()->position() - gun->Root->position();
            const float length = std::max(1e-3f, std::sqrt(d.x * d.x + d.z * d.z));
            stick->SetAxes(d.x / length, d.z / length);
            stick->SetTouched(true);
            break;
          }
        return (burst = LivePicture(CombatPrefabNames::kFxImpact)) != nullptr;
      },
      20.f);
  ASSERT_GE(seconds, 0.f) << "no round struck in twenty seconds";
  EXPECT_EQ(burst->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, "fx/impact");
  EXPECT_LT(burst->progress(), 1.f);
}

}  // namespace

// The turret's picture turns with the aim: as the camera sees it, the barrel's tip is where the
// shots and their flash start and the barrel points the way they fly, whichever way the gun aims.
TEST_F(FeedbackEffectsTest, TheTurretPictureAimsWhereTheShotsLeave) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  ASSERT_TRUE(Current<MainMenu>());
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  GunController* gun = engine::FindObjectOfType<GunController>();
  ASSERT_NE(gun, nullptr);
  engine::SpriteRenderer* picture = nullptr;
  for (engine::Transform* child : gun->transform()->children())
    if (child->gameObject()->name() == "Picture") picture = child->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  auto* rig = gun->gameObject()->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(rig, nullptr);
  const engine::Bone* tip = rig->skeleton().FindBone("tip");
  ASSERT_NE(tip, nullptr);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto onScreen = [&](const engine::Vector3& p) {
    const engine::Vector3 v = camera->WorldToViewportPoint(p);
    return engine::Vector2(v.x * camera->aspect(), v.y);
  };
  engine::Joystick* stick = engine.System<engine::InputSystem>().GetJoystick("Shooting");
  ASSERT_NE(stick, nullptr);
  const engine::Vector2 aims[] = {{-1.f, 0.f}, {-0.6f, 0.8f}, {-0.8f, -0.6f}, {1.f, 0.3f}};
  for (const engine::Vector2& aim : aims) {
    SCOPED_TRACE(testing::Message() << "aim " << aim.x << ", " << aim.y);
    stick->SetAxes(aim.x, aim.y);
    stick->SetTouched(true);
    Run(1.2f);  // the flashes of the last aim have gone back to their pool
    const glm::mat4 m = picture->transform()->localToWorldMatrix();
    const engine::Vector2 drawnTip = onScreen(engine::Vector3(m * engine::Vector4(tip->x, tip->y, 0.f, 1.f)));
    const engine::Vector3 from = gun->bulletSpawnPos->position();
    const engine::Vector2 leave = onScreen(from);
    EXPECT_LT(glm::length(drawnTip - leave), 0.002f) << "the barrel's tip is not where the shots leave";
    const engine::Vector2 barrel = glm::normalize(onScreen(engine::Vector3(m * engine::Vector4(tip->x - 1.f, tip->y, 0.f, 1.f))) - drawnTip);
    const engine::Vector2 flight = glm::normalize(onScreen(from + gun->bulletSpawnPos->forward()) - leave);
    EXPECT_GT(glm::dot(barrel, flight), 0.999f) << "the barrel does not point the way the shots fly";
    // The flashes start at the tip too.
    std::vector<engine::ParticleEffect*> effects;
    engine.FindObjectsOfType(effects);
    for (engine::ParticleEffect* fx : effects) {
      if (fx->gameObject()->name() != CombatPrefabNames::kFxMuzzle || !fx->gameObject()->activeInHierarchy()) continue;
      EXPECT_LT(glm::length(onScreen(fx->transform()->position()) - leave), 0.05f);
    }
  }
}
