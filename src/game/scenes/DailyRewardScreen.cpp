/*
 * Lays out the login calendar and fills in the pointers its menu and slot components work with.
 * BuildDailyRewardMenu makes the root, the animated panel, the title and the back button, then
 * calls Slot once per day in order, so that dailysRw[0] is day 1. A second pass adds the claim
 * bursts, which needs the slots to be in the list already. Which day is today, claimed or missed
 * is not decided here.
 */
#include "game/scenes/DailyRewardScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/scenes/ScreenBursts.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/progression/DailyLoginSlot.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/shell/UiAnimation.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UIButton;
using engine::Vector2;
using namespace ScreenLayout;

namespace {

// The low alpha keeps the highlight translucent, as it covers the whole slot.
constexpr Color kToday{1.f, 0.84f, 0.2f, 0.35f};

// Display data only: the text is a fixed label, so editing it changes what the slot says and not
// what is granted.
struct DayReward {
  const char* text;
  const char* icon;
  Color color;
};

// What each day pays, as its slot shows it.
constexpr DayReward kRewards[7] = {
    {"200 gold", "icon_coin", kGold},
    {"10 cat coins", "icon_coin_cat", kPetCoin},
    {"Gatling gun", "reward_gun3", kBlueButton},
    {"500 gold", "icon_coin", kGold},
    {"20 cat coins", "icon_coin_cat", kPetCoin},
    {"1000 gold", "icon_coin", kGold},
    {"Combat Car", "reward_car2", kGreenButton},
};

// The whole slot is the button, and its parts are children of it. The day must be 1 to 7, since it
// picks the reward at day - 1 without a check.
DailyLoginSlot* Slot(Transform* row, int day, const Place& p) {
  const std::string name = "day" + std::to_string(day);
  UIButton* button = Button(row, name.c_str(), p, "", kButton);
  Transform* t = button->transform();
  DailyLoginSlot* slot = button->gameObject()->AddComponent<DailyLoginSlot>();
  slot->dayNum = day;
  slot->btn = button;
  slot->panelCurrentDay =
      Image(t, "panelCurrentDay", {kCentre, {0.f, 0.f}, p.size}, kToday, "daily_today")->gameObject();
  slot->txtDayName = Text(t, "txtDayName", {kTop, {0.f, -35.f}, {p.size.x, 50.f}}, "Day " + std::to_string(day), 34);
  const DayReward& reward = kRewards[day - 1];
  Image(t, "icon", {kCentre, {0.f, 10.f}, {110.f, 110.f}}, reward.color, reward.icon);
  Text(t, "reward", {kBottom, {0.f, 60.f}, {p.size.x, 50.f}}, reward.text, 30);
  slot->iconCheck =
      Image(t, "iconCheck", {kCentre, {0.f, 10.f}, {90.f, 90.f}}, kGreenButton, "icon_check")->gameObject();
  // A missed day can still be claimed for an advertisement: the AD badge and the word, on a plate.
  slot->reClaim = Image(t, "reClaim", {kBottom, {0.f, 20.f}, {p.size.x - 20.f, 40.f}}, kDimmed)->gameObject();
  AdBadge(slot->reClaim->transform(), {{0.f, 0.5f}, {30.f, 0.f}, {50.f, 30.f}});
  Text(slot->reClaim->transform(), "Label", {kCentre, {25.f, 0.f}, {p.size.x - 80.f, 40.f}}, "Claim", 28);
  // The tick, the re-claim plate and the highlight start hidden, so a fresh slot reads as a plain
  // day until its state is applied through these pointers.
  slot->iconCheck->SetActive(false);
  slot->reClaim->SetActive(false);
  slot->panelCurrentDay->SetActive(false);
  return slot;
}

}  // namespace

DailyRewardMenu* BuildDailyRewardMenu(Transform* uiRoot) {
  struct {
    // Short enough to leave the banner's strip free below it.
    Vector2 panel{1700.f, 760.f};
    Place title{kTop, {0.f, -70.f}, {1200.f, 90.f}};
    Place back{kTopRight, {-60.f, -60.f}, {90.f, 90.f}};
    Place days{kCentre, {0.f, -40.f}, {1600.f, 420.f}};
    Vector2 slot{210.f, 380.f};
    float gap = 225.f;
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "DailyRewardMenu", true);
  DailyRewardMenu* menu = root->AddComponent<DailyRewardMenu>();
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  menu->UIAnim = animation;
  menu->txtTitle = Title(p, L.title, "Daily Login Rewards", 56);
  menu->btnBack = Button(p, "btnBack", L.back, "X", kMarker);
  Transform* row = Node(p, "Days", L.days)->transform();
  for (int day = 1; day <= 7; ++day) {
    // Day 4 sits in the middle: day 1 lands at (1 - 4) * 225 = -675 and day 7 at 675. Slots are
    // 210 wide, which leaves 15 between neighbours and keeps the outer edges, at 780, inside the
    // row's half width of 800.
    const Place place{kCentre, {(static_cast<float>(day) - 4.f) * L.gap, 0.f}, L.slot};
    menu->dailysRw.emplace_back(Slot(row, day, place));
  }
  // Each day's claim bursts over the tick it shows, from the row, so the sparkles fly over the
  // neighbouring days too.
  for (int day = 1; day <= 7; ++day) {
    // Repeats the slot's x and the tick's offset of 10 above the slot's centre, because the burst
    // hangs from the row and not from the slot. Moving the tick or the slots means changing this
    // too.
    const Place tick{kCentre, {(static_cast<float>(day) - 4.f) * L.gap, 10.f}, {110.f, 110.f}};
    menu->dailysRw[day - 1]->fxClaim =
        BuildScreenBurst(row, ("fxClaim" + std::to_string(day)).c_str(), tick, ScreenBurst::Claim);
  }
  return menu;
}
