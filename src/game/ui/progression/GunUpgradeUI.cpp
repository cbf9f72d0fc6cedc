/*
 * Shows one gun at a time and carries out the step its state allows. InitGunUpgradeUI is the
 * centre: it copies the gun's record, works out both prices, redraws the page and posts
 * CHANGE_COIN, which returns through ChangeCoin to UpdatePrice. The button handlers change the
 * player record first and then call it again, because the page draws from its copy. Upgrades and
 * unlocks may pass through a rewarded ad, whose callback continues the same path if the page still
 * exists.
 */
#include "game/ui/progression/GunUpgradeUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/services/AdManager.h"
#include "game/ui/progression/GunSelectBtn.h"
#include "game/ui/progression/NodeBar.h"
#include "game/ui/progression/SkinAnimUI.h"
#include "game/util/SetActive.h"

namespace {

// The price base is the truncated single-precision product of this and the type index plus one.
constexpr float kPriceStep = 60.000004f;

// Stopping first makes the effect start from the beginning when it is still playing from the last
// tap.
void Restart(const engine::Ref<engine::ParticleEffect>& fx) {
  if (engine::ParticleEffect* effect = fx.Get()) {
    effect->Stop(true);
    effect->Play();
  }
}

void OnClick(const engine::Ref<engine::GameObject>& object, std::function<void()> action) {
  if (engine::UIButton* button = ButtonOf(object)) button->onClick.AddListener(std::move(action));
}

void Unwire(const engine::Ref<engine::GameObject>& object) {
  if (engine::UIButton* button = ButtonOf(object)) button->onClick.RemoveAllListeners();
}

}  // namespace

// Type_2 has its own formula from level and rank. For the others, base and speed are truncated
// separately: type index 2 gives a base of 180, and a speed of 7.8 adds 7, so the price is 187.
int GunUpgradeUI::PriceOf(const Gun& gun) {
  const GunType type = gun.GunData.GunType;
  if (type == GunType::Type_2)
    return StaticValue::CongThucPriceGun2(static_cast<int>(gun.GunData.GunLevel),
                                          static_cast<int>(gun.GunData.GunRank));
  const int base = static_cast<int>(kPriceStep * static_cast<float>(static_cast<int>(type) + 1));
  return base + static_cast<int>(gun.SpeedShoot());
}

// Grows with the rank: at rank 1 the price is 15 for Type_2, 20 for Type_3 and 10 otherwise.
int GunUpgradeUI::PriceCatOf(const Gun& gun) {
  const int rank = static_cast<int>(gun.GunData.GunRank);
  switch (gun.GunData.GunType) {
    case GunType::Type_2:
      return 5 * rank + 10;
    case GunType::Type_3:
      return 10 * rank + 10;
    default:
      return 5 * rank + 5;
  }
}

// At level 5 this gives 10 nodes for Type_2 and 8 for the others.
int GunUpgradeUI::AtkNodes(GunType type, int level) { return level + (type == GunType::Type_2 ? 5 : 3); }

// At level 5 this gives 7 nodes for Type_2, 10 for Type_3 and 9 otherwise.
int GunUpgradeUI::SpeedNodes(GunType type, int level) {
  switch (type) {
    case GunType::Type_2:
      return level + 2;
    case GunType::Type_3:
      return level + 5;
    default:
      return level + 4;
  }
}

void GunUpgradeUI::OnEnable() {
  // Registered before the page is built, since the build posts this event and the price texts are
  // drawn in answer to it.
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_COIN,
                                             EventListener::Bind<&GunUpgradeUI::ChangeCoin>(this));
  WireButtons(true);
  // Hidden up front because InitGunUpgradeUI returns early, touching no button, when the record
  // has no such gun.
  SetActive(btnEquipped, false);
  SetActive(btnAwake, false);
  SetActive(btnUpgrade, false);
  SetActive(btnUnlock, false);
  const Gun* equipped = GameData::userData.GunEquipped();
  InitGunUpgradeUI(equipped ? equipped->GunData.GunType : GunType::Type_1);
}

void GunUpgradeUI::OnDisable() {
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_COIN,
                                                EventListener::Bind<&GunUpgradeUI::ChangeCoin>(this));
  WireButtons(false);
  // The bar fills run as routines of this page. Once they are stopped their handles are cleared,
  // so the next fill is not given an old one.
  engine::StopAllCoroutines(this);
  atkFill_ = {};
  speedFill_ = {};
  if (GameManager* gm = GameManager::Instance()) gm->SetGun();
}

// Old listeners are removed in both cases. Wiring twice therefore leaves one listener per button,
// where two would make a single tap act twice.
void GunUpgradeUI::WireButtons(bool on) {
  const engine::Ref<engine::GameObject> buttons[] = {btnEquipp, btnUpgrade, btnAwake, btnUnlock};
  for (const auto& button : buttons) Unwire(button);
  GunSelectBtn* selects[] = {btnSelectGun1.Get(), btnSelectGun2.Get(), btnSelectGun3.Get()};
  for (GunSelectBtn* select : selects)
    if (select && select->btnSelectGun) select->btnSelectGun->onClick.RemoveAllListeners();
  if (!on) return;
  OnClick(btnEquipp, [this] { EquippGun(); });
  OnClick(btnUpgrade, [this] { BtnUpgrade(); });
  OnClick(btnAwake, [this] { BtnAwake(); });
  OnClick(btnUnlock, [this] { UnlockGun(); });
  // The table is local, so each listener copies its own entry; a reference would dangle by the
  // time of the tap.
  void (GunUpgradeUI::*clicks[])() = {&GunUpgradeUI::ClickBtnGun1, &GunUpgradeUI::ClickBtnGun2,
                                      &GunUpgradeUI::ClickBtnGun3};
  for (int i = 0; i < 3; ++i)
    if (selects[i] && selects[i]->btnSelectGun)
      selects[i]->btnSelectGun->onClick.AddListener([this, click = clicks[i]] { (this->*click)(); });
}

void GunUpgradeUI::InitGunUpgradeUI(GunType type) {
  const Gun* gun = GameData::userData.GetGun(type);
  if (!gun) return;
  currGunType = type;
  // Later changes to the record do not reach this copy, so whoever changes the gun must call this
  // method again.
  gunData = *gun;
  const int level = static_cast<int>(gunData.GunData.GunLevel);
  const int rank = static_cast<int>(gunData.GunData.GunRank);
  // Both prices must be set before the event is posted below, as UpdatePrice reads these fields
  // and does not compute them.
  price = PriceOf(gunData);
  priceCat = PriceCatOf(gunData);
  UpdateUIProperties(gunData);
  if (SkinAnimUI* picture = GetImgGun(type)) picture->Init(gunData.GunData.GunRank);
  GetNameGun(type, gunData.GunData.GunRank);

  if (!gunData.HasUnlock) {
    SetActive(btnAwake, false);
    SetActive(btnUpgrade, false);
    SetActive(btnEquipped, false);
    SetActive(btnEquipp, false);
    SetActive(btnUnlock, true);
  } else {
    SetActive(btnUnlock, false);
    SetActive(btnEquipped, gunData.Equipp);
    SetActive(btnEquipp, !gunData.Equipp);
    // Below level 5 the gun can be upgraded. At level 5 it can be awakened while its rank is under
    // 2, and at level 5 with rank 2 neither button is shown.
    const bool canUpgrade = level < kLastLevel;
    SetActive(btnUpgrade, canUpgrade);
    SetActive(btnAwake, !canUpgrade && rank < kLastRank);
  }
  // An unlock changes what the select buttons allow.
  for (GunSelectBtn* select : {btnSelectGun1.Get(), btnSelectGun2.Get(), btnSelectGun3.Get()})
    if (select) select->Refresh();
  EventDispatcherExtension::PostEvent(engine::Ref<engine::Behaviour>(this), EventID::CHANGE_COIN);
}

void GunUpgradeUI::ChangeCoin(engine::Component* /*sender*/, void* /*param*/) { UpdatePrice(); }

// Depends on the coins held as well as the price, so it runs on each CHANGE_COIN. When coins fall
// short, the ad icon and "Ads" take the place of the gold icon and number.
void GunUpgradeUI::UpdatePrice() {
  if (price_cat_txt) price_cat_txt->text = std::to_string(priceCat);
  const bool enough = StaticValue::CheckEnoughtCoin(price);
  SetActive(iconAds, !enough);
  SetActive(iconGold, enough);
  if (price_txt) price_txt->text = enough ? std::to_string(price) : "Ads";
  if (ads_txt) ads_txt->text = "x" + std::to_string(SettingsKeys::AdsGun(currGunType).Get());
}

void GunUpgradeUI::UpdateUIProperties(const Gun& gun) {
  if (atkTxt) atkTxt->text = std::to_string(gun.Damage());
  if (speedTxt) speedTxt->text = std::to_string(static_cast<int>(gun.SpeedShoot()));
  const GunType type = gun.GunData.GunType;
  const int level = static_cast<int>(gun.GunData.GunLevel);
  // Each bar's last handle is passed in and replaced by the returned one, so the two fills are
  // tracked apart.
  atkFill_ = NodeBar::Fill(this, atkRootProsgess.Get(), AtkNodes(type, level), atkFill_);
  speedFill_ = NodeBar::Fill(this, speedRootProsgess.Get(), SpeedNodes(type, level), speedFill_);
}

// Does more than look up: it shows the chosen picture, hides the other two and moves the selection
// frame. A type outside 0 to 2 returns the first picture and changes nothing. The result may be
// null.
SkinAnimUI* GunUpgradeUI::GetImgGun(GunType type) {
  SkinAnimUI* pictures[] = {skeletonGun1.Get(), skeletonGun2.Get(), skeletonGun3.Get()};
  GunSelectBtn* selects[] = {btnSelectGun1.Get(), btnSelectGun2.Get(), btnSelectGun3.Get()};
  const int index = static_cast<int>(type);
  if (index < 0 || index > 2) return pictures[0];
  for (int i = 0; i < 3; ++i) {
    if (pictures[i]) pictures[i]->gameObject()->SetActive(i == index);
    if (!selects[i]) continue;
    if (i == index)
      selects[i]->Select();
    else
      selects[i]->Unselect();
  }
  return pictures[index];
}

void GunUpgradeUI::GetNameGun(GunType type, GunRank rank) {
  const GunUnit* unit = UnitData::Instance()->GetDataOldGun(type);
  if (!unit || !gunNameTxt) return;
  switch (rank) {
    case GunRank::gun_rank_3:
      gunNameTxt->text = unit->gunNameLv3;
      break;
    case GunRank::gun_rank_2:
      gunNameTxt->text = unit->gunNameLv2;
      break;
    default:
      gunNameTxt->text = unit->gunName;
      break;
  }
}

void GunUpgradeUI::BtnUpgrade() {
  // A locked gun cannot take the level it would be paid for.
  if (!GameData::userData.CheckUnlockGun(currGunType)) return;
  if (StaticValue::CheckEnoughtCoin(price)) {
    GameData::userData.ChangeCoin(-price);
    UpgradeGun(0);
    return;
  }
  // The ad ends later, so the page is held by a checked reference and nothing is upgraded if it
  // has gone.
  engine::Ref<GunUpgradeUI> self(this);
  AdManager::Instance()->ShowRewardedAd(
      [self](int reward) {
        if (GunUpgradeUI* page = self.Get()) page->UpgradeGun(reward);
      },
      "UpgradeGun");
}

// Shared end of the coin and ad paths. A refused upgrade plays no effect and leaves the page as it
// was.
void GunUpgradeUI::UpgradeGun(int /*reward*/) {
  if (!GameData::userData.UpgradeGun(currGunType)) return;
  Restart(fxUpgrade);
  InitGunUpgradeUI(currGunType);
}

void GunUpgradeUI::BtnAwake() {
  UserData& user = GameData::userData;
  // The rank is raised only if the pet coins suffice, as the second test is skipped when the first
  // fails. Payment follows success, so a refusal costs nothing.
  if (!StaticValue::CheckEnoughtPetCoin(priceCat) || !user.UpRankGun(currGunType)) {
    if (GameManager* gm = GameManager::Instance()) gm->ShowNotice("Not enought coin cat");
    return;
  }
  // priceCat is still the price for the old rank here, because it is recomputed in the rebuild at
  // the end. A Type_1 gun at rank 0 pays 5, and the page then shows 10.
  user.ChangeCoinPet(-priceCat);
  user.ResetLevelGun(currGunType);
  Restart(fxAwake);
  InitGunUpgradeUI(currGunType);
}

void GunUpgradeUI::EquippGun() {
  if (!GameData::userData.EquippGun(currGunType)) return;
  InitGunUpgradeUI(currGunType);
  // Passes the change on to the running game, if there is one; a refused equip returns before
  // this.
  if (GameManager* gm = GameManager::Instance()) gm->SetGun();
}

void GunUpgradeUI::UnlockGun() {
  const IntSetting counter = SettingsKeys::AdsGun(currGunType);
  // With no ads left to watch, the gun is unlocked and equipped at once.
  if (counter.Get() <= 0) {
    GameData::userData.UnlockGun(currGunType);
    EquippGun();
    return;
  }
  engine::Ref<GunUpgradeUI> self(this);
  AdManager::Instance()->ShowRewardedAd(
      [self](int reward) {
        if (GunUpgradeUI* page = self.Get()) page->OnReawadAdsGun(reward);
      },
      "Buy_Gun3");
}

void GunUpgradeUI::OnReawadAdsGun(int /*reward*/) {
  const IntSetting counter = SettingsKeys::AdsGun(currGunType);
  // The counter holds the ads still to watch: 2 becomes 1 and the gun stays locked, 1 becomes 0
  // and it is unlocked.
  counter.Set(counter.Get() - 1);
  if (counter.Get() <= 0) GameData::userData.UnlockGun(currGunType);
  // Every watched advertisement equips the gun, also while it is still locked.
  EquippGun();
}

// Raises the level without taking coins or showing an ad, then rebuilds the page from the new
// record.
void GunUpgradeUI::BtnUpgradeTutorial() {
  if (!GameData::userData.UpgradeGun(currGunType)) return;
  UpdatePrice();
  InitGunUpgradeUI(currGunType);
}
