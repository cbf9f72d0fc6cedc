#pragma once
// The home screen between levels: balances, the level label, play, settings and the doors to the
// upgrade, shop, daily and gold-mode screens, and on desktop a Quit button that asks the front
// end to close the game. Hears CHANGE_COIN while shown; reads the player
// record, "TutorialUpgradeKey" and "First_open_mode2".

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class Component;
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

class MainMenu : public View {
 public:
  engine::Ref<engine::UIButton> PlayBtn;
  engine::Ref<engine::UIButton> SettingBtn;
  engine::Ref<engine::UIButton> shopBtn;
  engine::Ref<engine::UIButton> skinBtn;
  engine::Ref<engine::UIButton> upgradeBtn;
  engine::Ref<engine::UIButton> dailyBtn;
  engine::Ref<engine::UIButton> itemBtn;  // the coin counter's "+": the shop's coin page
  engine::Ref<engine::UIButton> btnQuit;  // shown on desktop only: phones leave a game their own way
  engine::Ref<engine::UIText> gold;
  engine::Ref<engine::UIText> petCoin;
  engine::Ref<engine::UIText> currentLevel;
  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::GameObject> btnMode2;

  void OnEnable() override;
  void OnDisable() override;

  void ChangeCoin(engine::Component* sender, void* param);
  void OnClickStart();
  void OnClickSetting();
  void OnClickShop();
  void OnClickSkin();
  void OnClickItem();
  void BtnUpgrade();
  void BtnDailyRW();
  void BtnMode2();
};
