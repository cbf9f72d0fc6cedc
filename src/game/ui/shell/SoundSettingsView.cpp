/*
 * Gives subclasses a panel in two halves: OpenPanel stops time, wires the buttons and paints the
 * switches, and ClosePanel restores time and unwires them. The calls must be paired, because a
 * second OpenPanel would add each handler again and one tap would then flip a switch twice. The
 * class keeps no copy of the switch states: each handler asks SoundsManager, flips the switch and
 * repaints.
 */
#include "game/ui/shell/SoundSettingsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/audio/SoundsManager.h"
#include "game/core/GameManager.h"
#include "game/ui/shell/StoreLink.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"
#include "game/util/SetActive.h"

namespace {
void Wire(const engine::Ref<engine::UIButton>& button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}
void Unwire(const engine::Ref<engine::UIButton>& button) {
  if (button) button->onClick.RemoveAllListeners();
}
}  // namespace

void SoundSettingsView::Awake() {
  // A reference that is already set wins over the search. If nothing is found the panel still
  // works, as both users of the animation check for it.
  if (!uiAnimation) uiAnimation = gameObject()->GetComponentInChildren<UiAnimation>(true);
}

void SoundSettingsView::OpenPanel() {
  engine::Time::SetTimeScale(0.f);
  Wire(btnBack, [this] { Back(); });
  Wire(btnSound, [this] { SettingSound(); });
  Wire(btnBgm, [this] { SettingBGM(); });
  Wire(btnVibration, [this] { SettingVibration(); });
  Wire(btnRate, [this] { RateUs(); });
  if (uiAnimation) uiAnimation->PanelFadeIn();
  UpdateUI();
}

void SoundSettingsView::ClosePanel() {
  // Sets normal speed outright; the scale in force before OpenPanel is not remembered.
  engine::Time::SetTimeScale(1.f);
  Unwire(btnBack);
  Unwire(btnSound);
  Unwire(btnBgm);
  Unwire(btnVibration);
  Unwire(btnRate);
}

// Each pair of pictures gets opposite values, so one shows while the other hides.
void SoundSettingsView::UpdateUI() {
  const bool sound = SoundsManager::IsSound();
  const bool bgm = SoundsManager::IsBgm();
  const bool vibration = SoundsManager::IsVibration();
  SetActive(onSound, sound);
  SetActive(offSound, !sound);
  SetActive(onBgm, bgm);
  SetActive(offBgm, !bgm);
  SetActive(onVibration, vibration);
  SetActive(offVibration, !vibration);
}

void SoundSettingsView::SettingSound() {
  SoundsManager* sounds = SoundsManager::Instance();
  if (SoundsManager::IsSound())
    sounds->OffSound();
  else
    sounds->OnSound();
  // Reads the state back after the change, so the pictures follow what SoundsManager holds.
  UpdateUI();
}

void SoundSettingsView::SettingBGM() {
  SoundsManager* sounds = SoundsManager::Instance();
  if (SoundsManager::IsBgm())
    sounds->OffBgm();
  else
    sounds->OnBgm();
  UpdateUI();
}

void SoundSettingsView::SettingVibration() {
  SoundsManager* sounds = SoundsManager::Instance();
  if (SoundsManager::IsVibration())
    sounds->TurnHapticsOff();
  else
    sounds->TurnHapticsOn();
  UpdateUI();
}

void SoundSettingsView::Back() {
  if (uiAnimation)
    uiAnimation->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}

// OpenPanel does not wire this, so a subclass that offers home must connect and disconnect its own
// button.
void SoundSettingsView::Home() {
  if (GameManager* gm = GameManager::Instance()) gm->GoMainMenu();
}

void SoundSettingsView::RateUs() { StoreLink::Open(); }
