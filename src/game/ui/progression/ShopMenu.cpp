/*
 * Runs the shop page: tabs, balances, offers and purchases. OnEnable copies the pack prices into
 * members, which both the labels and the Buy methods use, so the page must have been shown before
 * anything is bought. UpdateCoin redraws the balances and, through UpdateData, the offer buttons;
 * it runs once on opening and then on each CHANGE_COIN until OnDisable. A purchase checks the pet
 * coins first, then grants the item and takes the price.
 */
#include "game/ui/progression/ShopMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/ui/progression/PackShopType.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"
#include "game/util/SetActive.h"

namespace {

constexpr const char* kNoPetCoins = "Not enought coin cat !";

void Notice(const std::string& text) {
  if (GameManager* gm = GameManager::Instance()) gm->ShowNotice(text);
}

std::string GotGold(int amount) { return "You've got " + std::to_string(amount) + " more gold"; }

// An offer button: clickable with its offer (child 0) until owned, then its owned look (child 1).
void ShowOffer(engine::UIButton* button, bool owned) {
  // Missing children are tolerated below, so a button with a single child still gets its clickable
  // state and its offer look.
  if (!button) return;
  button->interactable = !owned;
  engine::Transform* t = button->transform();
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!owned);
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(owned);
}

}  // namespace

bool ShopMenu::GunOwned() { return GameData::userData.CheckUnlockGun(GunType::Type_3); }

bool ShopMenu::CharacterOwned() { return GameData::userData.CheckUnlockedSupport(SupportType::Type_3); }

void ShopMenu::Awake() {
  if (!uiAnimation) uiAnimation = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void ShopMenu::OnEnable() {
  // OnDisable must bind the same method and object again to take this listener off.
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_COIN,
                                             EventListener::Bind<&ShopMenu::UpdateCoin>(this));
  if (uiAnimation) uiAnimation->PanelFadeIn();
  if (btnBack) btnBack->onClick.AddListener([this] { Back(); });
  if (btn_special_offer_pack)
    btn_special_offer_pack->onClick.AddListener([this] { ChangeTap(ShopTap::special_offer); });
  if (btn_item_coin_pack) btn_item_coin_pack->onClick.AddListener([this] { ChangeTap(ShopTap::item_coin); });
  if (btn_skin_pack) btn_skin_pack->onClick.AddListener([this] { ChangeTap(ShopTap::skin); });
  // The same constant is paid out in FreeCoin, so the label and the payout agree.
  if (Quantity_free_coin) Quantity_free_coin->text = std::to_string(StaticValue::Quantity_free_gold) + " gold";
  // Copied on every showing; a price changed while the shop is open takes effect the next time it
  // opens.
  price_charater = StaticValue::price_packs.at(PackShopType::character);
  price_gun = StaticValue::price_packs.at(PackShopType::weapon);
  price_gold = StaticValue::price_packs.at(PackShopType::gold);
  if (price_charater_txt) price_charater_txt->text = std::to_string(price_charater);
  if (price_gun_txt) price_gun_txt->text = std::to_string(price_gun);
  if (price_gold_txt) price_gold_txt->text = std::to_string(price_gold);
  // The event reports changes only, so the first drawing is done by hand. Null arguments are fine
  // because UpdateCoin ignores both.
  UpdateCoin(nullptr, nullptr);
}

void ShopMenu::OnDisable() {
  // Clears the four buttons that OnEnable wires; otherwise each reopening would add another
  // handler per tap.
  for (const engine::Ref<engine::UIButton>& button :
       {btnBack, btn_special_offer_pack, btn_item_coin_pack, btn_skin_pack})
    if (button) button->onClick.RemoveAllListeners();
  // Asks whether the dispatcher still exists before using it, as the page may be disabled after
  // the dispatcher is gone.
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_COIN, EventListener::Bind<&ShopMenu::UpdateCoin>(this));
}

// The array order must match the ShopTap values: item_coin is 1, so index 1 is switched on and 0
// and 2 off. A new tab needs an entry in both arrays and a higher loop limit.
void ShopMenu::ChangeTap(ShopTap tap) {
  const engine::Ref<engine::GameObject> pages[] = {special_offer_pack, item_coin_pack, skin_pack};
  const engine::Ref<engine::GameObject> selected[] = {special_offer_selected, item_coin_pack_selected,
                                                      skin_pack_selected};
  for (int i = 0; i < 3; ++i) {
    SetActive(pages[i], i == static_cast<int>(tap));
    SetActive(selected[i], i == static_cast<int>(tap));
  }
}

void ShopMenu::UpdateCoin(engine::Component* /*sender*/, void* /*param*/) {
  if (goldTxt) goldTxt->text = StaticValue::ChangeFormatGold(GameData::userData.coin);
  if (coinTxt) coinTxt->text = StaticValue::ChangeFormatGold(GameData::userData.petCoin);
  UpdateData();
}

// Ownership is read afresh from the player record, so no bought flag is kept on this page.
void ShopMenu::UpdateData() {
  ShowOffer(btn_by_gun.Get(), GunOwned());
  ShowOffer(btn_by_character.Get(), CharacterOwned());
}

void ShopMenu::Back() {
  if (uiAnimation)
    uiAnimation->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}

void ShopMenu::FreeCoin() {
  // The callback captures nothing from the page, so the gold is still paid if the shop has been
  // closed before the ad ends.
  AdManager::Instance()->BuyItemByRewardedAd(
      [](int) {
        GameData::userData.ChangeCoin(StaticValue::Quantity_free_gold);
        Notice(GotGold(StaticValue::Quantity_free_gold));
      },
      "Buy_Free_Gold");
}

void ShopMenu::BuyGold() {
  // A shortage leaves both balances untouched and shows the notice.
  if (!StaticValue::CheckEnoughtPetCoin(price_gold)) {
    Notice(kNoPetCoins);
    return;
  }
  GameData::userData.ChangeCoin(StaticValue::Quantity_Buy_Gold);
  // Prices are stored as positive numbers, so the charge is passed as a negative change.
  GameData::userData.ChangeCoinPet(-price_gold);
  Notice(GotGold(StaticValue::Quantity_Buy_Gold));
}

void ShopMenu::BuyCharacter() {
  if (!StaticValue::CheckEnoughtPetCoin(price_charater)) {
    Notice(kNoPetCoins);
    return;
  }
  // Adding comes before charging: a refusal returns here with no pet coins taken.
  if (!GameData::userData.AddSupposrt(SupportType::Type_3)) return;  // owned already
  // Passes the new support to the running game; the purchase itself does not depend on a
  // GameManager being there.
  if (GameManager* gm = GameManager::Instance()) gm->ActiveSupportsUnlocked(SupportType::Type_3);
  GameData::userData.ChangeCoinPet(-price_charater);
  UIManager::Instance()->ShowPopUpReward(RewardType::char3);
  // PopUpTryItem::CharacterOwned tests that this key exists, so the purchase also changes whether
  // the trial popup stays open.
  SettingsKeys::Buy_Character.Set(1);
}

void ShopMenu::BuyWeapon() {
  if (!StaticValue::CheckEnoughtPetCoin(price_gun)) {
    Notice(kNoPetCoins);
    return;
  }
  // Both an owned gun and a failed unlock leave before the charge, so a second tap costs nothing.
  if (GunOwned() || !GameData::userData.UnlockGun(GunType::Type_3)) return;
  GameData::userData.ChangeCoinPet(-price_gun);
  UIManager::Instance()->ShowPopUpReward(RewardType::gun3);
}

void ShopMenu::FreeSkin() { Notice("Comming Soon!"); }

void ShopMenu::BuySkinCharacter() { Notice("Comming Soon!"); }

void ShopMenu::BuySkinWeapon() { Notice("Comming Soon!"); }
