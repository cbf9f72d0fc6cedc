#pragma once
// The gold play scene as the game builds it from the shipped content, on a profile that has
// reached the gold mode's unlock level, with helpers to run it to its stages.

#include <string>
#include <vector>

#include "../flow/FlowTestKit.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/enemies/Boss5.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/data/SettingsKeys.h"
#include "game/modes/gold/BananaGold.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/scenes/GameBoot.h"
#include "game/ui/shell/UIManager.h"

namespace gold_test {

class GoldTest : public flow_test::FlowTest {
 protected:
  // The gold scene, come up on its starting ability choice.
  void LoadGoldScene(int levelNum = 4) {
    std::string error;
    ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
    ASSERT_TRUE(GameBoot::RegisterScenes(RW_CONTENT_DIR, error)) << error;
    GameData::userData.curentLevelNum = levelNum;
    SettingsKeys::isShowTutorialStartGame.Set();
    DynamicValue::selectMode = TypeGameMode::gold;
    engine.scenes().LoadScene(GameBoot::kGoldScene);
    engine.Tick(0.02f);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    run = engine::FindObjectOfType<Mode2Controler>();
    ASSERT_NE(run, nullptr);
    engine.Tick(0.02f);
  }

  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    FlowTest::TearDown();
  }

  // The screen on top when it is a T (never makes a view manager where a scene has none).
  template <class T>
  T* Current() {
    UIManager* ui = engine::FindObjectOfType<UIManager>();
    return ui ? ui->CurrentView<T>() : nullptr;
  }
  // What the ability screen's confirm does.
  void ConfirmAbility() {
    SelectAbilityMenu* menu = Current<SelectAbilityMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ActionStage();
  }
  std::vector<BananaGold*> Cats() {
    std::vector<BananaGold*> cats;
    engine.FindObjectsOfType(cats);
    return cats;
  }
  // Bursts every banana-cat in flight, as the guns would.
  int BurstFlying() {
    int burst = 0;
    for (BananaGold* cat : Cats())
      if (cat->IsHittable()) {
        cat->OnTakeDame(cat->currentHp);
        ++burst;
      }
    return burst;
  }

  // What the guns and the player do over a run: every living enemy of the phases falls, every
  // ability choice is confirmed, and the gold boss takes `bossDamage` a frame once it can be hit.
  void PlayAlong(int bossDamage = 200) {
    std::vector<EnemyBase*> enemies;
    engine.FindObjectsOfType(enemies);
    for (EnemyBase* e : enemies)
      if (e->IsAlive() && e->type != EnemyType::b5) e->OnTakeDame(e->currHp, false);
    if (Current<SelectAbilityMenu>()) ConfirmAbility();
    if (run && run->boss5() && run->boss5()->CanTakeDame) run->boss5()->OnTakeDame(bossDamage, false);
  }

  GameManager* gm = nullptr;
  Mode2Controler* run = nullptr;
};

}  // namespace gold_test
