/*
 * Runs the train's upgrade page with two separate tracks, attack and health, whose levels live in
 * the player record. StepAt decides whether a track's next step costs coins, costs pet coins or is
 * finished, and the button handlers check it again before acting. After a change InitUpgradeCar
 * rebuilds the page: it recomputes prices and buttons, restarts the node bars and posts
 * CHANGE_COIN, which comes back through ChangeCoin to UpdatePrice and fills in the price labels. A
 * coin step the player cannot afford is offered for a rewarded ad instead.
 */
#include "game/ui/progression/TrainUpgradeUI.h"

#include <functional>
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
#include "game/ui/progression/NodeBar.h"
#include "game/ui/progression/SkinAnimUI.h"
#include "game/util/SetActive.h"

namespace {

// Stored levels count from 0, so the displayed level is one higher.
constexpr int kFirstAwake = 5;    // out of level 6
constexpr int kSecondAwake = 10;  // out of level 11
constexpr int kLastLevel = 14;    // level 15
// Sits between the two awake levels, so the first awake costs 5 and the second 10.
constexpr int kDearAwakeFrom = 9;

int AtkLevel() { return static_cast<int>(GameData::userData.Train.TrainLevelAtk); }
int HpLevel() { return static_cast<int>(GameData::userData.Train.TrainLevelHp); }

void ShowPrice(const engine::Ref<engine::UIText>& label, const engine::Ref<engine::GameObject>& iconAds,
               const engine::Ref<engine::GameObject>& iconGold, int price) {
  // Too few coins turns the label into an ad offer; the upgrade handlers make the same check on
  // tap, so the look and the action agree.
  const bool enough = StaticValue::CheckEnoughtCoin(price);
  SetActive(iconAds, !enough);
  SetActive(iconGold, enough);
  if (label) label->text = enough ? std::to_string(price) : "Ads";
}

void RestartFx(const engine::Ref<engine::ParticleEffect>& fx) {
  if (engine::ParticleEffect* effect = fx.Get()) {
    // Stopped first so that a quick second upgrade starts the effect from its beginning.
    effect->Stop(true);
    effect->Play();
  }
}

void Notice(const char* text) {
  if (GameManager* gm = GameManager::Instance()) gm->ShowNotice(text);
}

}  // namespace

TrainUpgradeUI::Step TrainUpgradeUI::StepAt(int level) {
  // Examples: level 4 is a coin step, 5 an awake, 6 to 9 coins again, 10 an awake, 11 to 13 coins,
  // and 14 or more is complete.
  if (level == kFirstAwake || level == kSecondAwake) return Step::Awake;
  if (level >= kLastLevel) return Step::Complete;
  return Step::Coins;
}

int TrainUpgradeUI::PriceCatAt(int level) { return level < kDearAwakeFrom ? 5 : 10; }

void TrainUpgradeUI::SetCar() {
  if (GameManager* gm = GameManager::Instance()) gm->SetCar();
}

void TrainUpgradeUI::OnEnable() {
  // Must come before InitUpgradeCar, whose closing event is what fills the price labels on
  // opening.
  EventDispatcherExtension::RegisterListener(this, EventID::CHANGE_COIN,
                                             EventListener::Bind<&TrainUpgradeUI::ChangeCoin>(this));
  WireButtons(true);
  SetActive(btnAwakeAtk, false);
  SetActive(btnAwakeHp, false);
  SetActive(btnUpgradeAtk, false);
  SetActive(btnUpgradeHP, false);
  InitUpgradeCar();
}

void TrainUpgradeUI::OnDisable() {
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_COIN,
                                                EventListener::Bind<&TrainUpgradeUI::ChangeCoin>(this));
  WireButtons(false);
  // The fills run on this behaviour, so this ends them both; their handles are then cleared so
  // that the next showing does not pass on stale ones.
  engine::StopAllCoroutines(this);
  atkFill_ = {};
  hpFill_ = {};
  SetCar();
}

// The table pairs each button object with its handler. A new button added here is both wired on
// showing and unwired on hiding.
void TrainUpgradeUI::WireButtons(bool on) {
  struct Wiring {
    engine::Ref<engine::GameObject> button;
    void (TrainUpgradeUI::*action)();
  };
  const Wiring wirings[] = {{btnUpgradeAtk, &TrainUpgradeUI::BtnUpgradeAtk},
                            {btnUpgradeHP, &TrainUpgradeUI::BtnUpgradeHp},
                            {btnAwakeAtk, &TrainUpgradeUI::BtnAwakeAtk},
                            {btnAwakeHp, &TrainUpgradeUI::BtnAwakeHp},
                            {btnUnlockCar2, &TrainUpgradeUI::UnlockCar}};
  for (const Wiring& w : wirings) {
    engine::UIButton* button = ButtonOf(w.button);
    if (!button) continue;
    // Cleared even when wiring, so repeated calls leave one handler per button.
    button->onClick.RemoveAllListeners();
    if (on) button->onClick.AddListener([this, action = w.action] { (this->*action)(); });
  }
}

// Rebuilds the page from the player record. The order matters: prices and buttons are set before
// the event at the end, because UpdatePrice reads price_atk, price_hp and the two price_cat
// values.
void TrainUpgradeUI::InitUpgradeCar() {
  const ::Train& train = GameData::userData.Train;
  if (SkinAnimUI* picture = carAnim.Get()) picture->InitIndex(static_cast<int>(train.TrainType));
  if (const TrainUnit* unit = UnitData::Instance()->GetDataTrain(train.TrainType); unit && nameCarTxt)
    nameCarTxt->text = unit->name;
  price_atk = StaticValue::CongThucPriceUpgradeCar(AtkLevel());
  price_hp = StaticValue::CongThucPriceUpgradeCar(HpLevel());
  UpdateBtn(AtkLevel(), HpLevel());
  UpdateUIProperties(train);
  // The unlock button is offered while the train is still of the first type.
  SetActive(btnUnlockCar2, train.TrainType == TrainType::Type_1);
  // ChangeCoin answers this event, so it must not call InitUpgradeCar or the two would call each
  // other without end.
  EventDispatcherExtension::PostEvent(engine::Ref<engine::Behaviour>(this), EventID::CHANGE_COIN);
}

// A finished track matches neither test, so both of its buttons are hidden.
void TrainUpgradeUI::UpdateBtn(int levelAtk, int levelHp) {
  SetActive(btnAwakeAtk, StepAt(levelAtk) == Step::Awake);
  SetActive(btnUpgradeAtk, StepAt(levelAtk) == Step::Coins);
  SetActive(btnAwakeHp, StepAt(levelHp) == Step::Awake);
  SetActive(btnUpgradeHP, StepAt(levelHp) == Step::Coins);
  price_cat_atk = PriceCatAt(levelAtk);
  price_cat_hp = PriceCatAt(levelHp);
}

void TrainUpgradeUI::UpdateUIProperties(const ::Train& carData) {
  if (atkTxt) atkTxt->text = std::to_string(carData.TrainDamage);
  if (hpTxt) hpTxt->text = std::to_string(carData.TrainHp);
  // Level 0 shows one node. NodeBar caps the count at 10, so from level 9 up to 14 the bar looks
  // the same. Passing the old handle stops a fill still running.
  atkFill_ = NodeBar::Fill(this, atkRootProsgess.Get(), static_cast<int>(carData.TrainLevelAtk) + 1, atkFill_);
  hpFill_ = NodeBar::Fill(this, hpRootProsgess.Get(), static_cast<int>(carData.TrainLevelHp) + 1, hpFill_);
}

void TrainUpgradeUI::ChangeCoin(engine::Component* /*sender*/, void* /*param*/) { UpdatePrice(); }

// Redraws labels from the stored prices and computes none itself; after a level change it shows
// new prices only once InitUpgradeCar has set them.
void TrainUpgradeUI::UpdatePrice() {
  if (price_cat_atk_txt) price_cat_atk_txt->text = std::to_string(price_cat_atk);
  if (price_cat_hp_txt) price_cat_hp_txt->text = std::to_string(price_cat_hp);
  ShowPrice(price_atk_txt, iconAdsAtk, iconGoldAtk, price_atk);
  ShowPrice(price_hp_txt, iconAdsHp, iconGoldHp, price_hp);
  // The number of ads still to watch before the second car is unlocked.
  if (ads_txt) ads_txt->text = "x" + std::to_string(SettingsKeys::ads_buy_car.Get());
}

void TrainUpgradeUI::BtnUpgradeAtk() {
  // A coin step only: an awake step or a finished track is not for sale here.
  if (StepAt(AtkLevel()) != Step::Coins) return;
  if (StaticValue::CheckEnoughtCoin(price_atk)) {
    // Charged before UpgradeAtk, which ends in InitUpgradeCar and replaces price_atk with the
    // price for the new level.
    GameData::userData.ChangeCoin(-price_atk);
    UpgradeAtk(0);
    return;
  }
  engine::Ref<TrainUpgradeUI> self(this);
  // The ad stands in for the whole price and no coins are taken. The callback goes through a Ref,
  // so a page destroyed meanwhile gets no upgrade.
  AdManager::Instance()->ShowRewardedAd(
      [self](int reward) {
        if (TrainUpgradeUI* page = self.Get()) page->UpgradeAtk(reward);
      },
      "UpgradeAtkCar");
}

// Follows BtnUpgradeAtk step for step, with the health level and price_hp.
void TrainUpgradeUI::BtnUpgradeHp() {
  if (StepAt(HpLevel()) != Step::Coins) return;
  if (StaticValue::CheckEnoughtCoin(price_hp)) {
    GameData::userData.ChangeCoin(-price_hp);
    UpgradeHp(0);
    return;
  }
  engine::Ref<TrainUpgradeUI> self(this);
  AdManager::Instance()->ShowRewardedAd(
      [self](int reward) {
        if (TrainUpgradeUI* page = self.Get()) page->UpgradeHp(reward);
      },
      "UpgradeHpCar");
}

// Shared by the paid path, which passes 0, and the ad path; the reward amount is ignored, so
// either way it is one upgrade.
void TrainUpgradeUI::UpgradeAtk(int /*reward*/) {
  GameData::userData.UpgradeAtkCar();
  RestartFx(fxUpgrade);
  // Hands the change to the running game before the page is rebuilt.
  SetCar();
  InitUpgradeCar();
}

void TrainUpgradeUI::UpgradeHp(int /*reward*/) {
  GameData::userData.UpgradeHpCar();
  RestartFx(fxUpgrade);
  UpdatePrice();
  EventDispatcherExtension::PostEvent(engine::Ref<engine::Behaviour>(this), EventID::CHANGE_COIN);
  SetCar();
  InitUpgradeCar();
}

void TrainUpgradeUI::BtnAwakeAtk() {
  // Awake steps are paid in pet coins and have no ad alternative: a shortage ends in a notice.
  if (StepAt(AtkLevel()) != Step::Awake) return;
  if (!StaticValue::CheckEnoughtPetCoin(price_cat_atk)) {
    Notice("Not enought coin cat");
    return;
  }
  GameData::userData.UpgradeAtkCar();
  GameData::userData.ChangeCoinPet(-price_cat_atk);
  SetCar();
  InitUpgradeCar();
}

// The health counterpart of BtnAwakeAtk, with its own level and price_cat_hp.
void TrainUpgradeUI::BtnAwakeHp() {
  if (StepAt(HpLevel()) != Step::Awake) return;
  if (!StaticValue::CheckEnoughtPetCoin(price_cat_hp)) {
    Notice("Not enought coin cat");
    return;
  }
  GameData::userData.UpgradeHpCar();
  GameData::userData.ChangeCoinPet(-price_cat_hp);
  UpdatePrice();
  EventDispatcherExtension::PostEvent(engine::Ref<engine::Behaviour>(this), EventID::CHANGE_COIN);
  SetCar();
  InitUpgradeCar();
}

void TrainUpgradeUI::UnlockCar() {
  // With no ads left to watch, the tap unlocks the car directly.
  if (SettingsKeys::ads_buy_car.Get() <= 0) {
    GameData::userData.UnlockCar2();
    SetCar();
    InitUpgradeCar();
    return;
  }
  engine::Ref<TrainUpgradeUI> self(this);
  AdManager::Instance()->ShowRewardedAd(
      [self](int reward) {
        if (TrainUpgradeUI* page = self.Get()) page->OnReawadAdsGun(reward);
      },
      "Buy_Gun3");
}

// Counts one watched ad. Starting from 2, the first leaves 1 and only refreshes the page; the
// second leaves 0 and unlocks the car.
void TrainUpgradeUI::OnReawadAdsGun(int /*reward*/) {
  SettingsKeys::ads_buy_car.Set(SettingsKeys::ads_buy_car.Get() - 1);
  if (SettingsKeys::ads_buy_car.Get() <= 0) {
    GameData::userData.UnlockCar2();
    SetCar();
  }
  // Runs in both cases, since the event it posts also redraws the remaining ad count.
  InitUpgradeCar();
}

// Takes no coins, shows no ad and does not consult StepAt, so each call applies an upgrade
// whatever the level or balance.
void TrainUpgradeUI::BtnUpgradeAtkTutorial() {
  GameData::userData.UpgradeAtkCar();
  RestartFx(fxUpgrade);
  UpdatePrice();
  SetCar();
  InitUpgradeCar();
}

// The same free step for the health track; InitUpgradeCar at the end brings prices, buttons and
// bars in line with the new level.
void TrainUpgradeUI::BtnUpgradeHpTutorial() {
  GameData::userData.UpgradeHpCar();
  RestartFx(fxUpgrade);
  UpdatePrice();
  SetCar();
  InitUpgradeCar();
}
