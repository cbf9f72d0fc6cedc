#pragma once
// The normal play scene as the game builds it, with a level text chosen by the test and enemies
// replaced by plain pooled stand-ins ("TestEnemy") that the tests kill by posting ENEMY_DIE.

#include <string>

#include "FlowTestKit.h"
#include "TestEnemy.h"
#include "engine/core/Application.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/core/Phase.h"
#include "game/core/TurnEnemy.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/ui/shell/UIManager.h"

namespace flow_test {

class RoadTest : public FlowTest {
 protected:
  // Loads the play scene for `levelNum` playing `levelText`; the first frame brings the home
  // screen (or the first-launch tutorial) up.
  void LoadPlayScene(int levelNum, const std::string& levelText, bool tutorialDone = true) {
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
    ASSERT_TRUE(GameBoot::RegisterScenes(RW_CONTENT_DIR, error)) << error;
    RegisterTestEnemy();
    UnitDataCatalogue catalogue = UnitData::Instance()->catalogue();
    for (::LevelData& record : catalogue.Levels)
      if (record.levelNum == levelNum) record.s = levelText;
    UnitData::Instance()->SetCatalogue(std::move(catalogue));
    GameData::userData.curentLevelNum = levelNum;
    if (tutorialDone) SettingsKeys::isShowTutorialStartGame.Set();
    engine.scenes().LoadScene(GameBoot::kNormalScene);
    engine.Tick(0.02f);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr) tpl.prefab = "TestEnemy";
    engine.Tick(0.02f);
  }

  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    FlowTest::TearDown();
  }

  template <class T>
  bool Current() {
    return UIManager::Instance()->CurrentView<T>() != nullptr;
  }
  int LiveEnemies() { return engine::Pools::Get("Enemys").spawnedCount(); }
  void KillEnemies(int n) {
    for (int i = 0; i < n; ++i)
      EventDispatcher::Instance()->PostEvent(EventID::ENEMY_DIE, engine::Ref<engine::Component>(gm));
  }
  // Confirms the ability screen on show, through its own confirm (the pick itself is that
  // screen's business).
  void ConfirmAbility() {
    SelectAbilityMenu* menu = UIManager::Instance()->CurrentView<SelectAbilityMenu>();
    ASSERT_NE(menu, nullptr) << "no ability choice on screen in state " << static_cast<int>(gm->State);
    menu->ActionStage();
  }

  GameManager* gm = nullptr;
};

inline std::string Wave(int amount) {
  return "{\"enemyType\": 0, \"amountEnemy\": " + std::to_string(amount) +
         ", \"turnType\": 1, \"startPositonType\": 2}";
}

}  // namespace flow_test
