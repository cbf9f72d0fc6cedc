/*
 * Works out which of the seven days today is, sets up the slots to match and pays the reward of a
 * claimed day. Each time the menu is shown, InitDailys takes the day index from WeekDay and gives
 * each slot its state and a callback. A claim comes back through OnClaimDailyRw, which picks the
 * reward method by day number.
 */
#include "game/ui/progression/DailyRewardMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/progression/DailyLoginSlot.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"

namespace {

// Pays through the running GameManager, or straight into the player record in a scene that has
// none, so the reward is not lost.
void Coins(int amount) {
  if (GameManager* gm = GameManager::Instance())
    gm->ChangeCoin(amount);
  else
    GameData::userData.ChangeCoin(amount);
}

void Notice(const std::string& text) {
  if (GameManager* gm = GameManager::Instance()) gm->ShowNotice(text);
}

// Show comes first because the menu to initialise is then looked up as the current view.
void OpenReward(RewardType type) {
  UIManager* ui = UIManager::Instance();
  ui->Show<RewardMenu>(true, false);
  if (RewardMenu* menu = ui->CurrentView<RewardMenu>()) menu->Init(type);
}

}  // namespace

void DailyRewardMenu::Awake() {
  if (!UIAnim) UIAnim = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void DailyRewardMenu::OnEnable() {
  if (UIAnim) UIAnim->PanelFadeIn();
  if (btnBack) btnBack->onClick.AddListener([this] { OnBackButtonClick(); });
  InitDailys();
}

void DailyRewardMenu::OnDisable() {
  if (btnBack) btnBack->onClick.RemoveAllListeners();
}

// Counts days from the stored start, both as days of the year. A start of 100 and today 103 give
// 3, shown as "4 / 7"; today 110 gives 10, held at 6. A start of 360 and today 2 give -358, which
// restarts the week at 0.
int DailyRewardMenu::WeekDay(int today) {
  if (!SettingsKeys::startDailyRw.Exists()) SettingsKeys::startDailyRw.Set(today);
  int b = today - SettingsKeys::startDailyRw.Get();
  if (b < 0) {
    // A new year began: the week starts again today.
    SettingsKeys::startDailyRw.Set(today);
    b = 0;
  }
  return b > 6 ? 6 : b;
}

void DailyRewardMenu::InitDailys() {
  const int b = WeekDay(WorldTimeAPI::Today());
  if (txtTitle) txtTitle->text = "Daily Login Rewards  <color=#f6e19c>" + std::to_string(b + 1) + " </color>/ 7";
  for (size_t i = 0; i < dailysRw.size(); ++i) {
    DailyLoginSlot* slot = dailysRw[i].Get();
    if (!slot) continue;
    const int index = static_cast<int>(i);
    // With b = 2, slots 0 and 1 are passed, slot 2 is today and slots 3 to 6 are still to come.
    const DailyRewardType type = index < b    ? DailyRewardType::pass_day
                                 : index == b ? DailyRewardType::current_day
                                              : DailyRewardType::future_day;
    slot->InitDailyBtn([this](int day) { OnClaimDailyRw(day); }, type);
  }
}

// The number is the slot's own dayNum, counted from 1, while the table counts from 0: day 7 uses
// entry 6. Numbers outside 1 to 7 pay nothing, which also keeps the index inside the table.
void DailyRewardMenu::OnClaimDailyRw(int daynum) {
  void (DailyRewardMenu::*rewards[])() = {&DailyRewardMenu::RewardDay1, &DailyRewardMenu::RewardDay2,
                                          &DailyRewardMenu::RewardDay3, &DailyRewardMenu::RewardDay4,
                                          &DailyRewardMenu::RewardDay5, &DailyRewardMenu::RewardDay6,
                                          &DailyRewardMenu::RewardDay7};
  if (daynum < 1 || daynum > 7) return;
  (this->*rewards[daynum - 1])();
}

// With an animation, going back is left to the fade-out's callback; without one it happens at
// once.
void DailyRewardMenu::OnBackButtonClick() {
  if (UIAnim)
    UIAnim->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}

void DailyRewardMenu::RewardDay1() { Coins(200); }

void DailyRewardMenu::RewardDay2() { GameData::userData.ChangeCoinPet(10); }

// Ownership is tested before the unlock, so a new gun is unlocked, equipped and shown, and the
// coins are paid just to a player who already had it.
void DailyRewardMenu::RewardDay3() {
  UserData& user = GameData::userData;
  if (!user.CheckUnlockGun(GunType::Type_3)) {
    user.UnlockGun(GunType::Type_3);
    user.EquippGun(GunType::Type_3);
    if (GameManager* gm = GameManager::Instance()) gm->SetGun();
    OpenReward(RewardType::gun3);
    return;
  }
  Coins(500);
  Notice("Extra gold for your purchased the Gatling gun \n 500 g");
}

void DailyRewardMenu::RewardDay4() { Coins(500); }

void DailyRewardMenu::RewardDay5() { GameData::userData.ChangeCoinPet(20); }

void DailyRewardMenu::RewardDay6() { Coins(1000); }

// The current train type serves as the ownership test: anything but Type_2 gets the car, Type_2
// gets the coins.
void DailyRewardMenu::RewardDay7() {
  UserData& user = GameData::userData;
  if (user.Train.TrainType != TrainType::Type_2) {
    user.UnlockCar2();
    if (GameManager* gm = GameManager::Instance()) gm->SetCar();
    OpenReward(RewardType::car2);
    return;
  }
  Coins(3000);
  Notice("Extra gold for your purchased the Combat Car \n 3000 g");
}
