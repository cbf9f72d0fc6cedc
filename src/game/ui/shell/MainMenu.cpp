/*
 * Wires the home screen's buttons while it is shown and fills in its labels from the player
 * record. OnEnable and OnDisable mirror each other: click handlers and the CHANGE_COIN listener
 * are added in one and removed in the other. Clicks lead either to GameManager, which starts play
 * or shows a notice, or to UIManager, which shows another screen; the gold-mode button goes
 * through GoldModeEntry. The three shop doors share one helper and differ only in the page they
 * ask for.
 */
#include "game/ui/shell/MainMenu.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/GoldModeEntry.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/SetActive.h"

void MainMenu::OnEnable() {
  if (PlayBtn) PlayBtn->onClick.AddListener([this] { OnClickStart(); });
  if (SettingBtn) SettingBtn->onClick.AddListener([this] { OnClickSetting(); });
  if (upgradeBtn) upgradeBtn->onClick.AddListener([this] { BtnUpgrade(); });
  if (shopBtn) shopBtn->onClick.AddListener([this] { OnClickShop(); });
  if (skinBtn) skinBtn->onClick.AddListener([this] { OnClickSkin(); });
  if (itemBtn) itemBtn->onClick.AddListener([this] { OnClickItem(); });
  if (dailyBtn) dailyBtn->onClick.AddListener([this] { BtnDailyRW(); });
  if (engine::UIButton* mode2 = ButtonOf(btnMode2)) mode2->onClick.AddListener([this] { BtnMode2(); });
  // The Quit button is wired on every platform but active on desktop only, so elsewhere it cannot
  // be clicked.
  if (btnQuit) {
    btnQuit->gameObject()->SetActive(engine::Application::platform() == "desktop");
    btnQuit->onClick.AddListener([] { engine::Application::Quit(); });
  }

  // Called directly to fill the labels now, since the event only reports later changes.
  ChangeCoin(nullptr, nullptr);
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_COIN,
                                             EventListener::Bind<&MainMenu::ChangeCoin>(this));

  const int n = GameData::userData.curentLevelNum;
  if (currentLevel) currentLevel->text = "Dungeon " + std::to_string(n);
  // The upgrade button appears from level 3 on.
  if (upgradeBtn) upgradeBtn->gameObject()->SetActive(n > 2);
  if (tutorialPanel) tutorialPanel->SetActive(SettingsKeys::TutorialUpgradeKey.Get() == -1);
  GoldModeEntry::UpdateButton(btnMode2.Get());
  // A save that was set aside or repaired at start is told once, here, in plain words.
  if (SettingsKeys::saveNotice.Exists()) {
    // The text is copied out before the key is deleted, and the key is deleted before the notice
    // shows, so the next showing of this menu does not repeat it. An empty notice is used up
    // without a message.
    const std::string notice = SettingsKeys::saveNotice.Get();
    SettingsKeys::saveNotice.Delete();
    if (GameManager* gm = GameManager::Instance(); gm && !notice.empty()) gm->ShowNotice(notice);
  }
}

// Handlers must go on every hide because OnEnable adds them again; otherwise, after a second
// showing, one click would run its action twice.
void MainMenu::OnDisable() {
  if (PlayBtn) PlayBtn->onClick.RemoveAllListeners();
  if (SettingBtn) SettingBtn->onClick.RemoveAllListeners();
  for (const engine::Ref<engine::UIButton>& button : {upgradeBtn, shopBtn, skinBtn, itemBtn, dailyBtn, btnQuit})
    if (button) button->onClick.RemoveAllListeners();
  if (engine::UIButton* mode2 = ButtonOf(btnMode2)) mode2->onClick.RemoveAllListeners();
  // During a scene teardown the bus may already be gone; do not make a new one to unregister.
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_COIN, EventListener::Bind<&MainMenu::ChangeCoin>(this));
}

// Both arguments are ignored and the balances are read from the player record, which is why
// OnEnable can pass nulls.
void MainMenu::ChangeCoin(engine::Component* /*sender*/, void* /*param*/) {
  if (gold) gold->text = StaticValue::ChangeFormatGold(GameData::userData.coin);
  if (petCoin) petCoin->text = StaticValue::ChangeFormatGold(GameData::userData.petCoin);
}

void MainMenu::OnClickStart() {
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::StartUp);
}

void MainMenu::OnClickSetting() { UIManager::Instance()->Show<SettingMenu>(true, false); }

namespace {
// The shop has to be shown first, because the page is chosen on the instance that CurrentView
// returns. If that is null, the page is left alone.
void OpenShop(ShopTap tap) {
  UIManager* ui = UIManager::Instance();
  ui->Show<ShopMenu>(true, false);
  if (ShopMenu* shop = ui->CurrentView<ShopMenu>()) shop->ChangeTap(tap);
}
}  // namespace

void MainMenu::OnClickShop() { OpenShop(ShopTap::special_offer); }

void MainMenu::OnClickSkin() { OpenShop(ShopTap::skin); }

void MainMenu::OnClickItem() { OpenShop(ShopTap::item_coin); }

void MainMenu::BtnUpgrade() { UIManager::Instance()->Show<UpgradeMenu>(true, false); }

void MainMenu::BtnDailyRW() {
  // Daily rewards open only once the world time has loaded; until then the player gets a notice
  // instead.
  if (WorldTimeAPI::TimeLoaded()) {
    UIManager::Instance()->Show<DailyRewardMenu>(true, false);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) gm->ShowNotice("Not connected to the server!");
}

void MainMenu::BtnMode2() { GoldModeEntry::Request(this); }
