/*
 * Decides the bot's next button on the upgrade menu and in the shop, one decision per call. Each
 * call looks afresh at the screen and the player record and returns the first choice that applies,
 * so a purchase behind another tab or gun takes several calls: one to bring it up, a later one to
 * buy. What carries over between calls is a press count and two once-per-visit flags. NewVisit
 * must run at the start of a visit to reset them, or the spent count makes both menus leave at
 * once.
 */
#include "app/headless/Spender.h"

#include "app/headless/ScreenReader.h"
#include "engine/core/GameObject.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/ui/progression/GunUpgradeUI.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/progression/TrainUpgradeUI.h"
#include "game/ui/progression/UpgradeMenu.h"

namespace {

// Initialised from top to bottom, which matters because the later paths are built from the earlier
// ones.
const std::string kMenu = "UpgradeMenu/Panel/";
const std::string kGunPage = kMenu + "GunPage/";
const std::string kTrainPage = kMenu + "TrainPage/";
const std::string kShop = "ShopMenu/Panel/";
const std::string kShopBack = kShop + "btnBack";

// Damage times the attack speed for the gun's type, level and rank: 10 damage at speed 3 scores 30
// and beats 20 damage at speed 1.
float Strength(const Gun& gun) {
  const GunData& d = gun.GunData;
  return static_cast<float>(gun.Damage()) *
         StaticValue::CongThucAtkSpeedReal(d.GunType, static_cast<int>(d.GunLevel), static_cast<int>(d.GunRank));
}

// Enum values count from 0 and button names from 1, so value 0 selects btnSelectGun1.
std::string SelectPath(GunType type) { return kGunPage + "btnSelectGun" + std::to_string(static_cast<int>(type) + 1); }

}  // namespace

void Spender::NewVisit() {
  // One count serves both menus, so presses on the upgrade menu leave fewer for the shop.
  presses_ = 0;
  gun3AdThisVisit_ = false;
  freeCoinsThisVisit_ = false;
}

Spender::Decision Spender::Press(const ScreenSnapshot& screen, const std::string& path, const std::string& back) {
  // A button that cannot be pressed now ends the visit rather than stall on it.
  if (!screen.Find(path)) return {Decision::Kind::Press, back};
  // Falling back to `back` is not counted; presses of wanted buttons are.
  ++presses_;
  return {Decision::Kind::Press, path};
}

Spender::Decision Spender::OnUpgradeMenu(const ScreenSnapshot& screen) {
  // The cast gives null when another screen is showing; the pages are then null too and the answer
  // is to go back.
  const auto* menu = dynamic_cast<const UpgradeMenu*>(screen.current);
  const GunUpgradeUI* gunPage = menu ? menu->gunPage.Get() : nullptr;
  const TrainUpgradeUI* trainPage = menu ? menu->trainPage.Get() : nullptr;
  const std::string kBack = kMenu + "btnBack";
  const Decision leave{Decision::Kind::Press, kBack};
  if (!gunPage || !trainPage || presses_ >= kMaxPressesPerVisit) return leave;

  // Comes before any spending. The lowest step whose button can be found is pressed, and waiting
  // does not use up presses.
  if (menu->tutorialPanel && menu->tutorialPanel->activeSelf()) {
    for (int step = 1; step <= 4; ++step) {
      const std::string path = kMenu + "tutorialPanel/btnStep" + std::to_string(step);
      if (screen.Find(path)) return Press(screen, path, kBack);
    }
    return {Decision::Kind::Wait, {}};
  }

  UserData& user = GameData::userData;
  const GunType shown = gunPage->currGunType;
  if (!user.CheckUnlockGun(GunType::Type_3) && user.curentLevelNum >= 5 && !gun3AdThisVisit_) {
    if (shown != GunType::Type_3) return Press(screen, SelectPath(GunType::Type_3), kBack);
    // Set together with the unlock press, not when the gun is selected, so the selecting call does
    // not use up the visit's one try. If the button cannot be found, the flag still stops a second
    // try.
    gun3AdThisVisit_ = true;
    return Press(screen, kGunPage + "btnUnlock", kBack);
  }

  const Gun* best = nullptr;
  // The strict comparison keeps the earlier gun when two are equally strong.
  for (const Gun& gun : user.Guns)
    if (gun.HasUnlock && (!best || Strength(gun) > Strength(*best))) best = &gun;
  const Gun* equipped = user.GunEquipped();
  // Compares addresses, so GunEquipped has to point into user.Guns for this to recognise the same
  // gun.
  if (best && best != equipped) {
    if (shown != best->GunData.GunType) return Press(screen, SelectPath(best->GunData.GunType), kBack);
    return Press(screen, kGunPage + "btnEquipp", kBack);
  }
  if (!equipped) return leave;
  const GunType gunType = equipped->GunData.GunType;

  const struct {
    const char* button;
    int price;
  } trainAwakes[] = {{"btnAwakeAtk", trainPage->price_cat_atk}, {"btnAwakeHp", trainPage->price_cat_hp}};
  // The order of the table is the priority: attack is taken first when both can be paid for.
  for (const auto& awake : trainAwakes)
    if (screen.Find(kTrainPage + awake.button) && user.petCoin >= awake.price)
      return Press(screen, kTrainPage + awake.button, kBack);

  const int gunLevel = static_cast<int>(equipped->GunData.GunLevel);
  const int gunRank = static_cast<int>(equipped->GunData.GunRank);
  // An awake needs the last level and a coin step needs a lower one, so at most one of the two
  // flags is true.
  const bool gunAwake = gunLevel >= GunUpgradeUI::kLastLevel && gunRank < GunUpgradeUI::kLastRank &&
                        user.petCoin >= GunUpgradeUI::PriceCatOf(*equipped);
  const bool gunStep = gunLevel < GunUpgradeUI::kLastLevel && user.coin >= GunUpgradeUI::PriceOf(*equipped);
  // The gun buttons act on the gun being shown, so the equipped one is brought up first. This
  // happens before prices are compared, even if a train step then turns out cheaper.
  if ((gunAwake || gunStep) && shown != gunType) return Press(screen, SelectPath(gunType), kBack);
  if (gunAwake) return Press(screen, kGunPage + "btnAwake", kBack);

  // The cheapest step the coins pay for.
  std::string cheapest;
  int cheapestPrice = 0;
  const auto consider = [&](const std::string& path, int price) {
    if (!screen.Find(path) || user.coin < price) return;
    // The empty path stands for "nothing yet", because the starting price of 0 would beat real
    // prices. With 100 coins and steps at 80, 60 and 120, the one at 60 wins; on a tie the first
    // one considered stays.
    if (cheapest.empty() || price < cheapestPrice) {
      cheapest = path;
      cheapestPrice = price;
    }
  };
  if (gunStep) consider(kGunPage + "btnUpgrade", GunUpgradeUI::PriceOf(*equipped));
  consider(kTrainPage + "btnUpgradeAtk", trainPage->price_atk);
  consider(kTrainPage + "btnUpgradeHP", trainPage->price_hp);
  if (!cheapest.empty()) return Press(screen, cheapest, kBack);
  return leave;
}

bool Spender::WantsShop() const { return GameData::userData.curentLevelNum >= kFirstShopLevel; }

// If the button stays hidden after its tab is opened, the tab is pressed again on later calls, and
// the press limit ends the visit.
Spender::Decision Spender::PressOnShopPage(const ScreenSnapshot& screen, const char* tab, const std::string& path) {
  if (screen.Find(path)) return Press(screen, path, kShopBack);
  return Press(screen, kShop + tab, kShopBack);
}

Spender::Decision Spender::OnShopMenu(const ScreenSnapshot& screen) {
  const auto* shop = dynamic_cast<const ShopMenu*>(screen.current);
  const Decision leave{Decision::Kind::Press, kShopBack};
  if (!shop || presses_ >= kMaxPressesPerVisit) return leave;
  const int petCoins = GameData::userData.petCoin;
  const bool characterOwned = ShopMenu::CharacterOwned();
  const bool gunOwned = ShopMenu::GunOwned();
  if (!characterOwned && petCoins >= shop->price_charater)
    return PressOnShopPage(screen, "btn_special_offer_pack", kShop + "special_offer_pack/btn_by_character");
  if (!gunOwned && petCoins >= shop->price_gun)
    return PressOnShopPage(screen, "btn_special_offer_pack", kShop + "special_offer_pack/btn_by_gun");
  // An offer still unsold here costs more than the pet coins held, so adding its price holds back
  // gold packs until both are owned. Then the reserve is 30, and a pack priced at 20 is bought
  // from 50 pet coins, not at 49.
  int reserve = kPetCoinReserve;
  if (!characterOwned)
    reserve += shop->price_charater;
  else if (!gunOwned)
    reserve += shop->price_gun;
  if (petCoins - shop->price_gold >= reserve)
    return PressOnShopPage(screen, "btn_item_coin_pack", kShop + "item_coin_pack/btnBuyGold");
  if (!freeCoinsThisVisit_) {
    const std::string path = kShop + "item_coin_pack/btnFreeCoin";
    // Marked when the button itself is found, so opening the tab first does not use up the visit's
    // advertisement.
    if (screen.Find(path)) freeCoinsThisVisit_ = true;
    return PressOnShopPage(screen, "btn_item_coin_pack", path);
  }
  return leave;
}
