// Health bars and their floating numbers, the floating number's styles, the experience gem's
// flight and return, and the camera fit with the play area it sets.

#include <string>
#include <vector>

#include "GunTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/train/ExpDrop.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TextFly.h"
#include "game/util/FixCamera.h"

namespace {

using engine::Vector3;

// Puts a HealthBar together from bare objects and drives it through its own calls, checking the
// stored value, the label, the fill and the floating numbers it spawns. The later cases share only
// the fixture's engine and pools: they spawn TextFly and ExpDrop objects directly, or add a
// FixCamera to a fresh camera. Tweens and returns to a pool take time, so those checks come after
// Run or a Tick, while text, colour and hit points are checked right after the call.
class BarTest : public gun_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Bar");
    bar = go->AddComponent<HealthBar>();
    bar->fillImg = engine::GameObject::Create("Fill", go->transform())->AddComponent<engine::UIImage>();
    bar->currentHpTxt = engine::GameObject::Create("Hp", go->transform())->AddComponent<engine::UIText>();
    engine::GameObject* pos = engine::GameObject::Create("TxtPos", go->transform());
    // One unit above the bar, so that a number starting at txtPos (y 1) can be told from one
    // starting at the bar's own origin (y 0).
    pos->transform()->SetLocalPosition(Vector3(0.f, 1.f, 0.f));
    bar->txtPos = pos->transform();
    bar->atkTextTemplate = std::string(CombatPrefabNames::kTextFly);
  }
  // The floating numbers on screen now.
  std::vector<TextFly*> Numbers() {
    std::vector<TextFly*> out;
    engine.FindObjectsOfType(out);
    return out;
  }

  HealthBar* bar = nullptr;
};

TEST_F(BarTest, DamageFloatsTheValueAndTweensTheFill) {
  bar->Init(200);
  bar->currentHp = 100;
  // 100 - 35 leaves 65 at once in both the field and the label; only the fill takes time to
  // follow.
  bar->DecreaseHp(35, true);
  EXPECT_EQ(bar->currentHp, 65);
  EXPECT_EQ(bar->currentHpTxt->text, "65");
  std::vector<TextFly*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->value->text, "-35");
  EXPECT_EQ(numbers[0]->value->color, TextFly::kCriticalColor);
  EXPECT_EQ(numbers[0]->transform()->parent(), bar->transform());
  EXPECT_NEAR(numbers[0]->transform()->position().y, 1.f, 1e-5f) << "starts at txtPos";
  Run(0.3f);
  // 65 of 200 is 0.325, so the fill is measured against the maximum and not against the 100 points
  // the bar had before the hit.
  EXPECT_NEAR(bar->fillImg->fillAmount(), 0.325f, 1e-4f);
  Run(0.3f);
  EXPECT_EQ(engine::Pools::Get("Others").spawnedCount(), 0) << "the number went back to its pool";

  // Damage is not clamped at zero.
  bar->DecreaseHp(100, false);
  EXPECT_EQ(bar->currentHp, -35);
}

TEST_F(BarTest, HealingClampsTheBarButShowsTheFullAmount) {
  bar->Init(3000);
  bar->currentHp = 2900;
  // 2900 + 500 would be 3400 and is cut to 3000. The number still reads 500, not the 100 points
  // really gained.
  bar->IncreaseHp(500);
  EXPECT_EQ(bar->currentHp, 3000);
  std::vector<TextFly*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->value->text, "+ 500");
  EXPECT_EQ(numbers[0]->value->color, TextFly::kHealColor);
}

TEST_F(BarTest, RaisingTheMaximumFillsOnlyAFullBar) {
  struct Case {
    int current;
    int expected;
  };
  // A full bar rises with its maximum, 3000 of 3000 to 3200 of 3200, while 2000 stays 2000. Init
  // runs again for each case because the one before left the maximum at 3200.
  for (const Case& c : {Case{3000, 3200}, Case{2000, 2000}}) {
    bar->Init(3000);
    bar->currentHp = c.current;
    bar->IncreaseMaxHp(200);
    EXPECT_EQ(bar->maxHp, 3200);
    EXPECT_EQ(bar->currentHp, c.expected);
  }
}

TEST_F(BarTest, ABarWithoutNumberTemplateOrTextStillWorks) {
  bar->atkTextTemplate.clear();
  bar->currentHpTxt = nullptr;
  bar->Init(100);
  bar->DecreaseHp(10, false);
  bar->IncreaseHp(5);
  // 100 - 10 + 5: the hit points are still kept when there is no label to write to and no number
  // to spawn.
  EXPECT_EQ(bar->currentHp, 95);
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(BarTest, FloatingNumberStyles) {
  struct Case {
    int value;
    bool critical;
    const char* text;
    engine::Color color;
  };
  // Zero carries no sign and takes the damage colour. The critical flag matters only for damage:
  // 12 with the flag set still shows as healing.
  const Case cases[] = {{0, false, "0", TextFly::kDamageColor},
                        {-35, false, "-35", TextFly::kDamageColor},
                        {-35, true, "-35", TextFly::kCriticalColor},
                        {12, true, "+ 12", TextFly::kHealColor}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::Pools::Get("Others").Spawn(CombatPrefabNames::kTextFly);
    auto* fly = go->GetComponent<TextFly>();
    fly->Init(c.value, c.critical);
    EXPECT_EQ(fly->value->text, c.text);
    EXPECT_EQ(fly->value->color, c.color);
    EXPECT_EQ(fly->transform()->localScale(), Vector3(0.f));
    // Each number sets its own life time, so the wait is taken from it, with 0.02 s on top to get
    // past the end.
    Run(fly->time + 0.02f);
    EXPECT_FALSE(go->activeSelf());
    fly->Despawn();  // already back: nothing happens
  }
}

TEST_F(BarTest, GemFliesItsPathFromWhereItSpawnedAndReturnsAfterTheSlide) {
  engine::GameObject* go =
      engine::Pools::Get("Currencys")
          .Spawn(CombatPrefabNames::kExpDrop, Vector3(5.f, 0.f, 1.f), engine::Quaternions::identity);
  auto* gem = go->GetComponent<ExpDrop>();
  // A copy, not a reference: the comparison after the flight needs the offsets as they were before
  // InitExp.
  const std::vector<Vector3> offsets = gem->waypoints;
  gem->InitExp();
  Run(1.02f);
  // The waypoints are relative, so the path ends at the spawn point plus the last offset. Spawning
  // away from the origin, at (5, 0, 1), is what tells this from a path in world coordinates.
  EXPECT_NEAR(glm::length(gem->transform()->position() - (Vector3(5.f, 0.f, 1.f) + offsets.back())), 0.f, 1e-3f);
  EXPECT_EQ(gem->waypoints, offsets) << "the stored offsets never change";
  Run(5.1f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(BarTest, CameraFitPicksSizeAndPlayAreaByAspect) {
  struct Case {
    float aspect;
    float size;
    float minX, minZ, maxZ;
  };
  // Size and play area are separate choices: at 1.5 the size is 9 while the z limits stay at 9.5
  // either way. The left limit is -13 up to and including 16:9 and -15 for the wider window.
  const Case cases[] = {{4.f / 3.f, 9.5f, -13.f, -9.5f, 9.5f},
                        {1.5f, 9.f, -13.f, -9.5f, 9.5f},
                        {16.f / 9.f, 7.f, -13.f, -7.f, 7.f},
                        {1920.f / 1080.f, 7.f, -13.f, -7.f, 7.f},  // a full-HD window is exactly 16:9
                        {2.f, 7.f, -15.f, -7.f, 7.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    // The limits are static and would carry over from the case before, so each case starts from
    // the same three values.
    DynamicValue::minRangeX = -15.f;
    DynamicValue::minRangeZ = -7.f;
    DynamicValue::maxRangeZ = 7.f;
    engine::GameObject* go = engine::GameObject::Create("Camera");
    // The aspect must be in place before the tick below, since the fit is made in Start.
    go->AddComponent<engine::Camera>()->SetAspect(c.aspect);
    auto* fit = go->AddComponent<FixCamera>();
    engine.Tick(0.02f);  // Start
    EXPECT_FLOAT_EQ(fit->mainCamera->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(DynamicValue::minRangeX, c.minX);
    EXPECT_FLOAT_EQ(DynamicValue::minRangeZ, c.minZ);
    EXPECT_FLOAT_EQ(DynamicValue::maxRangeZ, c.maxZ);
    // Removed at once, so that the next case ticks with its own camera and fit only.
    engine.DestroyImmediate(go);
  }
}

}  // namespace
