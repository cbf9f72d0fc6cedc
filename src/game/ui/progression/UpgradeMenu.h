#pragma once
// The upgrade screen: holds the gun page and the train page, shows the coin and pet-coin balances
// and lays the upgrade tutorial over itself while "TutorialUpgradeKey" is -1. Hears CHANGE_COIN
// while shown. Its pages refresh themselves and rebuild the train when the screen hides.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class Component;
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

class GunUpgradeUI;
class TrainUpgradeUI;
class UiAnimation;

class UpgradeMenu : public View {
 public:
  engine::Ref<UiAnimation> uiAnimation;
  engine::Ref<engine::UIText> gold;
  engine::Ref<engine::UIText> petCoin;
  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::UIButton> btnBack;
  engine::Ref<GunUpgradeUI> gunPage;
  engine::Ref<TrainUpgradeUI> trainPage;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ChangeCoin(engine::Component* sender, void* param);
  void BtnBack();
};
