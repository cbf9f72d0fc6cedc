/*
 * Builds the shop screen under the UI root and returns its ShopMenu component. Small helpers make
 * the cards, price rows and tabs; BuildShopMenu places them on three pages that share one
 * rectangle, and stores in the ShopMenu the widgets it needs later. Card clicks go straight to
 * ShopMenu methods through member pointers, while tab buttons are only stored in its fields. The
 * shop opens on the special offer page, chosen once everything is wired.
 */
#include "game/scenes/ShopScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/shell/UiAnimation.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UIButton;
using engine::UIText;
using engine::Vector2;
using namespace ScreenLayout;

namespace {

// Shared by both card kinds. At 420 wide, cards placed 460 apart keep a gap of 40.
constexpr Vector2 kCard{420.f, 460.f};

// An offer card: a button wired to `action` once, with a picture, a name and a price row.
UIButton* Card(Transform* page, const char* name, float x, const char* title, const char* sprite, ShopMenu* shop,
               void (ShopMenu::*action)(), Color color = kButton) {
  UIButton* button = Button(page, name, {kCentre, {x, 0.f}, kCard}, "", color, false);
  const engine::Ref<ShopMenu> ref(shop);
  // The listener holds a Ref and looks the shop up on each click, so a click that finds no shop
  // does nothing.
  button->onClick.AddListener([ref, action] {
    if (ShopMenu* s = ref.Get()) (s->*action)();
  });
  // The card leaves its lower part empty, so the caller can add a price row, an ad badge or
  // nothing there.
  Transform* t = button->transform();
  Image(t, "picture", {kCentre, {0.f, 60.f}, {260.f, 220.f}}, engine::Colors::white, sprite);
  Text(t, "title", {kTop, {0.f, -40.f}, {kCard.x, 60.f}}, title, 38)->bold = true;
  return button;
}

// The price row at the bottom of a card: an icon and a label.
UIText* PriceRow(Transform* card, Color iconColor, const char* icon, const std::string& text) {
  // Icon and label share the height 60 above the card's bottom, the icon to the left. The label is
  // returned so that the caller can keep it and change the price later.
  Image(card, "icon", {kBottom, {-70.f, 60.f}, {50.f, 50.f}}, iconColor, icon);
  return Text(card, "price", {kBottom, {30.f, 60.f}, {200.f, 60.f}}, text, 40);
}

// A one-time offer: child 0 the offer with its price, child 1 the owned look.
UIButton* OneTimeOffer(Transform* page, const char* name, float x, const char* title, const char* sprite,
                       ShopMenu* shop, void (ShopMenu::*action)(), engine::Ref<UIText>* priceTxt) {
  // The click listener sits on the outer button, so it doesn't depend on which of the two looks is
  // showing.
  UIButton* button = Button(page, name, {kCentre, {x, 0.f}, kCard}, "", kButton, false);
  const engine::Ref<ShopMenu> ref(shop);
  button->onClick.AddListener([ref, action] {
    if (ShopMenu* s = ref.Get()) (s->*action)();
  });
  // Offer is created before Owned, which gives the child order stated above; swapping the two
  // blocks would swap the indices.
  Transform* offer = Node(button->transform(), "Offer", {kCentre, {0.f, 0.f}, kCard})->transform();
  Image(offer, "picture", {kCentre, {0.f, 60.f}, {260.f, 220.f}}, engine::Colors::white, sprite);
  Text(offer, "title", {kTop, {0.f, -40.f}, {kCard.x, 60.f}}, title, 38)->bold = true;
  *priceTxt = PriceRow(offer, kPetCoin, "icon_coin_cat", "0");
  Transform* owned = Image(button->transform(), "Owned", {kCentre, {0.f, 0.f}, kCard}, kDimmed)->transform();
  // The same picture at half opacity, over a dimmed card, marks the item as already bought.
  Image(owned, "picture", {kCentre, {0.f, 60.f}, {260.f, 220.f}}, {1.f, 1.f, 1.f, 0.5f}, sprite);
  Text(owned, "title", {kTop, {0.f, -40.f}, {kCard.x, 60.f}}, title, 38);
  Text(owned, "label", {kBottom, {0.f, 60.f}, {kCard.x, 60.f}}, "Owned", 40)->bold = true;
  // Starts hidden, so a new card shows the offer with its price.
  owned->gameObject()->SetActive(false);
  return button;
}

// A tab button with its selected look (a bar under the label).
UIButton* Tab(Transform* panel, const char* name, float x, const char* label, engine::Ref<GameObject>* selected) {
  // No listener is added here. The bar is handed back through `selected`, so the shop can show or
  // hide it apart from the button.
  UIButton* button = Button(panel, name, {kTop, {x, -150.f}, {300.f, 90.f}}, label, kBlueButton);
  *selected =
      Image(button->transform(), "selected", {kBottom, {0.f, 4.f}, {300.f, 10.f}}, kGold, "tab_selected")->gameObject();
  return button;
}

}  // namespace

ShopMenu* BuildShopMenu(Transform* uiRoot) {
  struct {
    // Short enough to leave the banner's strip free below it.
    Vector2 panel{1600.f, 880.f};
    // Used for all three pages, which therefore lie on top of each other. Three cards span 2 x 460
    // + 420 = 1340, within the page's 1500.
    Place page{kCentre, {0.f, -90.f}, {1500.f, 560.f}};
    float tabGap = 320.f, cardGap = 460.f;
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "ShopMenu", true);
  ShopMenu* shop = root->AddComponent<ShopMenu>();
  // AnimatedPanel fills this in through the pointer, so it is copied to the shop only after that
  // call.
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  shop->uiAnimation = animation;
  const BalanceRow header = BalanceHeader(p, -55.f, "Shop", "goldTxt", "coinTxt");
  shop->goldTxt = header.gold;
  shop->coinTxt = header.petCoin;
  shop->btnBack = header.back;

  shop->btn_special_offer_pack = Tab(p, "btn_special_offer_pack", -L.tabGap, "Special", &shop->special_offer_selected);
  shop->btn_item_coin_pack = Tab(p, "btn_item_coin_pack", 0.f, "Coins", &shop->item_coin_pack_selected);
  shop->btn_skin_pack = Tab(p, "btn_skin_pack", L.tabGap, "Skins", &shop->skin_pack_selected);

  Transform* special = Image(p, "special_offer_pack", L.page, kPage)->transform();
  shop->special_offer_pack = special->gameObject();
  // With two cards the centres are half a gap either side of the middle, at -230 and 230.
  shop->btn_by_character = OneTimeOffer(special, "btn_by_character", -L.cardGap / 2.f, "TV Imposter", "reward_char3",
                                        shop, &ShopMenu::BuyCharacter, &shop->price_charater_txt);
  shop->btn_by_gun = OneTimeOffer(special, "btn_by_gun", L.cardGap / 2.f, "Gatling gun", "reward_gun3", shop,
                                  &ShopMenu::BuyWeapon, &shop->price_gun_txt);

  Transform* items = Image(p, "item_coin_pack", L.page, kPage)->transform();
  shop->item_coin_pack = items->gameObject();
  UIButton* free = Card(items, "btnFreeCoin", -L.cardGap / 2.f, "Free gold", "pack_free_gold", shop,
                        &ShopMenu::FreeCoin, kGreenButton);
  shop->Quantity_free_coin =
      Text(free->transform(), "Quantity_free_coin", {kCentre, {0.f, -90.f}, {360.f, 60.f}}, "100 gold", 40);
  // The badge takes the place of the coin icon of a price row, since this card is paid for by
  // watching an ad.
  AdBadge(free->transform(), {kBottom, {-70.f, 60.f}, {76.f, 46.f}});
  Text(free->transform(), "price", {kBottom, {30.f, 60.f}, {200.f, 60.f}}, "Watch", 40);
  UIButton* gold = Card(items, "btnBuyGold", L.cardGap / 2.f, "500 gold", "pack_gold", shop, &ShopMenu::BuyGold);
  // The 0 is only a starting text; the label is kept in the shop so that it can be replaced.
  shop->price_gold_txt = PriceRow(gold->transform(), kPetCoin, "icon_coin_cat", "0");

  Transform* skins = Image(p, "skin_pack", L.page, kPage)->transform();
  shop->skin_pack = skins->gameObject();
  // Three cards sit a full gap apart, at -460, 0 and 460. They get no price row, and their buttons
  // aren't stored.
  Card(skins, "btnFreeSkin", -L.cardGap, "Free skin", "pack_skin_free", shop, &ShopMenu::FreeSkin, kGreenButton);
  Card(skins, "btnSkinCharacter", 0.f, "Hero skin", "pack_skin_character", shop, &ShopMenu::BuySkinCharacter);
  Card(skins, "btnSkinWeapon", L.cardGap, "Gun skin", "pack_skin_weapon", shop, &ShopMenu::BuySkinWeapon);
  // Comes last, when the tabs, their bars and all three pages are already assigned to the shop.
  shop->ChangeTap(ShopTap::special_offer);
  return shop;
}
