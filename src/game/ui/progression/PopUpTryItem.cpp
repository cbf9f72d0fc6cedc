/*
 * Runs the trial popup from showing to closing. OnEnable first asks WouldStay: either the popup
 * schedules its own step back, or it freezes time and wires its buttons. A tap on a trial button
 * goes through a rewarded ad, and the ad's callback starts the trial in GameManager and sets the
 * matching DynamicValue flag. OnDisable undoes the freeze and the listeners.
 */
#include "game/ui/progression/PopUpTryItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"
#include "game/util/Extentions.h"
#include "game/util/SetActive.h"

// A constant, so WouldStay comes down to CharacterOwned and the car button is shown whenever the
// popup stays.
bool PopUpTryItem::CarOwned() { return false; }

// A running character trial makes this false even when the key exists.
bool PopUpTryItem::CharacterOwned() { return SettingsKeys::Buy_Character.Exists() && !DynamicValue::tryCharacter; }

void PopUpTryItem::OnEnable() {
  if (!WouldStay()) {
    // Nothing counts as owned: the popup does not stay. Stepping back from inside this screen's
    // own showing would hide it half-shown, so the step waits for the end of the frame.
    engine::Ref<PopUpTryItem> self = this;
    UIManager* ui = UIManager::Instance();
    Extentions::StartActionEndOfFrame(ui, [self, ui] {
      // By the end of the frame the popup may be destroyed or another view may be current; without
      // both tests GoBack could close the wrong screen.
      if (self && ui->CurrentView<PopUpTryItem>() == self.Get()) ui->GoBack();
    });
    return;
  }
  // Reached only when the popup stays. Time stands still until OnDisable.
  engine::Time::SetTimeScale(0.f);
  if (anim) anim->PanelFadeIn();
  if (tryCarBtn) tryCarBtn->SetActive(!CarOwned());
  if (tryCharacterBtn) tryCharacterBtn->SetActive(!CharacterOwned());
  if (engine::UIButton* car = ButtonOf(tryCarBtn)) car->onClick.AddListener([this] { TryCar(); });
  if (engine::UIButton* hero = ButtonOf(tryCharacterBtn)) hero->onClick.AddListener([this] { TryHero(); });
  if (btnClose)
    btnClose->onClick.AddListener([this] {
      // With an animation, the step back waits for the fade-out callback; without one it happens
      // at once.
      if (anim)
        anim->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
      else
        UIManager::Instance()->GoBack();
    });
}

void PopUpTryItem::OnDisable() {
  // Sets the scale to 1 rather than to an earlier value, and also runs after the early return in
  // OnEnable.
  engine::Time::SetTimeScale(1.f);
  // OnEnable adds listeners on every showing, so leaving them would make one tap act twice after
  // the popup is reopened.
  if (engine::UIButton* car = ButtonOf(tryCarBtn)) car->onClick.RemoveAllListeners();
  if (engine::UIButton* hero = ButtonOf(tryCharacterBtn)) hero->onClick.RemoveAllListeners();
  if (btnClose) btnClose->onClick.RemoveAllListeners();
}

void PopUpTryItem::TryCar() {
  engine::Ref<PopUpTryItem> self = this;
  AdManager::Instance()->ShowRewardedAd(
      [self](int) {
        // The ad can outlive the popup. If the popup is gone by then, neither the trial nor its
        // flag is set.
        if (!self) return;
        if (self->tryCarBtn) self->tryCarBtn->SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->TryCar();
        DynamicValue::tryCar = true;
      },
      "try_car");
}

// Works as TryCar does, but its flag also feeds CharacterOwned, and so WouldStay the next time the
// popup is shown.
void PopUpTryItem::TryHero() {
  engine::Ref<PopUpTryItem> self = this;
  AdManager::Instance()->ShowRewardedAd(
      [self](int) {
        if (!self) return;
        if (self->tryCharacterBtn) self->tryCharacterBtn->SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->TryCharater();
        DynamicValue::tryCharacter = true;
      },
      "try_charater");
}
