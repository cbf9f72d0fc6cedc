#pragma once
// The shop: three tab pages selling, for pet coins, the third support character and the third gun
// (one-time offers that show their owned look once bought) and a pack of 500 coins; 100 coins for
// a rewarded ad; the skin offers only say "Comming Soon!". Hears CHANGE_COIN while shown; writes
// "Buy_Character". The opener picks the tab; showing the shop does not.

#include "engine/core/Object.h"
#include "game/ui/progression/ShopTap.h"
#include "game/ui/shell/View.h"

namespace engine {
class Component;
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

class UiAnimation;

class ShopMenu : public View {
 public:
  engine::Ref<UiAnimation> uiAnimation;
  engine::Ref<engine::UIButton> btnBack;
  engine::Ref<engine::UIButton> btn_special_offer_pack, btn_item_coin_pack, btn_skin_pack;
  engine::Ref<engine::UIButton> btn_by_gun;        // child 0: the offer, child 1: the owned look
  engine::Ref<engine::UIButton> btn_by_character;  // likewise
  engine::Ref<engine::GameObject> special_offer_pack, item_coin_pack, skin_pack;
  engine::Ref<engine::GameObject> special_offer_selected, item_coin_pack_selected, skin_pack_selected;
  engine::Ref<engine::UIText> Quantity_free_coin;
  engine::Ref<engine::UIText> price_gun_txt, price_charater_txt, price_gold_txt;
  int price_gold = 0, price_charater = 0, price_gun = 0;
  engine::Ref<engine::UIText> goldTxt, coinTxt;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ChangeTap(ShopTap tap);
  void UpdateCoin(engine::Component* sender, void* param);
  void UpdateData();
  void Back();

  void FreeCoin();
  void BuyGold();
  void BuyCharacter();
  void BuyWeapon();
  void FreeSkin();
  void BuySkinCharacter();
  void BuySkinWeapon();

  static bool GunOwned();
  static bool CharacterOwned();
};
