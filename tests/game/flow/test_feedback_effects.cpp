// Shot feedback in the play scene: the main gun's shots flash at the muzzle, and the flashes come
// from the effects pool, which stops growing once the gun's rate of fire is covered.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RoadScene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/ParticleEffect.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/ui/shell/MainMenu.h"

namespace {

class FeedbackEffectsTest : public flow_test::RoadTest {
 protected:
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

}  // namespace
