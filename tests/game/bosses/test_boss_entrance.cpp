// The boss entrance on the play scene's HUD: the banner with the arriving boss's name comes up
// with a jolt of the camera as the boss phase brings its boss, and goes again after a moment.

#include <gtest/gtest.h>

#include <string>

#include "../flow/RoadScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/scenes/BossPrefabs.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/MainMenu.h"
#include "game/util/StressReceiver.h"

namespace {

class BossEntranceTest : public flow_test::RoadTest {};

TEST_F(BossEntranceTest, TheBannerNamesTheArrivingBossShakesTheCameraAndHides) {
  struct Case {
    int levelNum;
    int enemyType;
    const char* title;
  };
  const Case cases[] = {{1, 8, "Rail Breaker"}, {3, 11, "Gun Fortress"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    LoadPlayScene(c.levelNum, "[{\"type\": 3, \"turns\": [{\"enemyType\": " + std::to_string(c.enemyType) +
                                  ", \"amountEnemy\": 1, \"turnType\": 2, \"startPositonType\": 2}]}]");
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      if (std::string_view boss = BossPrefabName(tpl.type); !boss.empty()) tpl.prefab = std::string(boss);
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    auto* hud = UIManager::Instance()->CurrentView<Hud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->noticeBoss->activeSelf()) << "no banner before the boss";

    auto* shake = engine::Camera::main()->gameObject()->GetComponent<StressReceiver>();
    ASSERT_GE(TickUntil([&] { return hud->noticeBoss->activeSelf(); }, 40.f), 0.f);
    EXPECT_EQ(hud->noticeBossName->text, c.title);
    EXPECT_GT(shake->trauma(), 0.f);
    // Up for a moment a player can read, then gone while the boss fights on.
    Run(Hud::kBossNoticeSeconds - 0.5f);
    EXPECT_TRUE(hud->noticeBoss->activeSelf());
    Run(1.f);
    EXPECT_FALSE(hud->noticeBoss->activeSelf());
    EXPECT_NE(engine::FindObjectOfType<EnemyBase>(), nullptr);
  }
}

}  // namespace
