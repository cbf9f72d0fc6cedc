/*
 * Keeps two balance labels in step with GameData while the screen is enabled, and handles the way
 * back. OnEnable registers for CHANGE_COIN, fills the labels and wires the button; OnDisable takes
 * back both the registration and the wiring, so reopening does not stack handlers.
 */
#include "game/ui/progression/UpgradeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"
#include "game/util/SetActive.h"

void UpgradeMenu::Awake() {
  if (!uiAnimation) uiAnimation = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void UpgradeMenu::OnEnable() {
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_COIN,
                                             EventListener::Bind<&UpgradeMenu::ChangeCoin>(this));
  // The event only reports later changes, so the labels are filled once by hand. ChangeCoin
  // ignores both arguments, hence the nulls.
  ChangeCoin(nullptr, nullptr);
  if (btnBack) btnBack->onClick.AddListener([this] { BtnBack(); });
  if (uiAnimation) uiAnimation->PanelFadeIn();
  SetActive(tutorialPanel, SettingsKeys::TutorialUpgradeKey.Get() == -1);
}

void UpgradeMenu::OnDisable() {
  if (btnBack) btnBack->onClick.RemoveAllListeners();
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_COIN,
                                                EventListener::Bind<&UpgradeMenu::ChangeCoin>(this));
}

void UpgradeMenu::ChangeCoin(engine::Component* /*sender*/, void* /*param*/) {
  if (gold) gold->text = StaticValue::ChangeFormatGold(GameData::userData.coin);
  if (petCoin) petCoin->text = StaticValue::ChangeFormatGold(GameData::userData.petCoin);
}

// Without a UiAnimation the way back is taken at once. The fade's callback captures nothing of
// this menu, so it does not need the menu to outlive the fade.
void UpgradeMenu::BtnBack() {
  if (uiAnimation)
    uiAnimation->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}
