/*
 * Draws one calendar day in the state the menu gives it and turns a tap into a claim. InitDailyBtn
 * keeps the state and the callback, then hands over to the method for that state. A tap goes from
 * OnclickBtn to OnClaim, at once for today or after the ad for a missed day. The stored claim key
 * decides both the tick and whether a tap counts.
 */
#include "game/ui/progression/DailyLoginSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/services/WorldTimeAPI.h"
#include "game/util/SetActive.h"

void DailyLoginSlot::OnEnable() {
  if (btn) btn->onClick.AddListener([this] { OnclickBtn(); });
}

void DailyLoginSlot::OnDisable() {
  if (btn) btn->onClick.RemoveAllListeners();
}

// The key's presence is the whole test; its value is not read.
bool DailyLoginSlot::HasClaimRw() const { return SettingsKeys::DayClaimed(dayNum).Exists(); }

void DailyLoginSlot::InitDailyBtn(std::function<void(int)> callback, DailyRewardType type) {
  if (txtDayName) txtDayName->text = "Day " + std::to_string(dayNum);
  SetActive(reClaim, false);
  dayType = type;
  btnAction = type == DailyRewardType::future_day ? nullptr : std::move(callback);
  switch (type) {
    case DailyRewardType::pass_day:
      OnPassRw();
      break;
    case DailyRewardType::current_day:
      OnCurrentDay();
      break;
    case DailyRewardType::future_day:
      OnFutureDay();
      break;
  }
}

void DailyLoginSlot::OnPassRw() {
  const bool claimed = HasClaimRw();
  SetActive(iconCheck, claimed);
  SetActive(panelCurrentDay, false);
  if (btn) btn->interactable = !claimed;
  SetActive(reClaim, !claimed);
}

// Replaces the "Day n" label, so it must run after InitDailyBtn has written that. A claimed day
// stays clickable here, and OnclickBtn turns the tap away.
void DailyLoginSlot::OnCurrentDay() {
  if (txtDayName) txtDayName->text = "Today";
  SetActive(iconCheck, HasClaimRw());
  SetActive(panelCurrentDay, true);
  if (btn) btn->interactable = true;
}

void DailyLoginSlot::OnFutureDay() {
  SetActive(panelCurrentDay, false);
  SetActive(iconCheck, false);
  if (btn) btn->interactable = false;
}

void DailyLoginSlot::OnclickBtn() {
  if (HasClaimRw() || dayType == DailyRewardType::future_day) return;
  if (dayType == DailyRewardType::pass_day) {
    // The ad ends later, when the slot may be gone, so the callback holds a checked reference
    // instead of `this`.
    engine::Ref<DailyLoginSlot> self(this);
    AdManager::Instance()->ShowRewardedAd(
        [self](int reward) {
          if (DailyLoginSlot* slot = self.Get()) slot->OnClaim(reward);
        },
        "checkin_back");
    return;
  }
  OnClaim(0);
}

void DailyLoginSlot::OnClaim(int /*reward*/) {
  // Stored first: a reward that opens another screen must not leave the day claimable again.
  SettingsKeys::DayClaimed(dayNum).Set(1);
  // Runs a copy, so the callable stays alive even if the call sets up this slot again and replaces
  // btnAction.
  if (std::function<void(int)> action = btnAction) action(dayNum);
  SetActive(iconCheck, true);
  if (btn) btn->interactable = false;
  SetActive(reClaim, false);
  if (engine::ParticleEffect* fx = fxClaim.Get()) fx->Play();
  SettingsKeys::HasClaimToDay.Set(WorldTimeAPI::Today());
}
