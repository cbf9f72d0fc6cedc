/*
 * Counts an offer down and ends it in one of three ways: the time runs out, the player declines,
 * or a rewarded advertisement pays out. All three share timerIsRunning as a latch: each checks it
 * and clears it before acting, so one showing of the screen has one outcome.
 */
#include "game/ui/shell/RevivalMenu.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"

void RevivalMenu::OnEnable() {
  timerIsRunning = true;
  timeRemaining = timeWait;
  if (btnRevival) btnRevival->onClick.AddListener([this] { RevivalCar(); });
  if (btnNoThanks) btnNoThanks->onClick.AddListener([this] { NoThanks(); });
}

void RevivalMenu::OnDisable() {
  if (btnRevival) btnRevival->onClick.RemoveAllListeners();
  if (btnNoThanks) btnNoThanks->onClick.RemoveAllListeners();
}

void RevivalMenu::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0.f) {
    timeRemaining -= engine::Time::deltaTime();
    DisplayTime(timeRemaining);
    return;
  }
  // The frame that crosses zero still only draws; the loss follows on the next Update.
  timerIsRunning = false;
  timeRemaining = timeWait;
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::LoseLevel);
}

void RevivalMenu::NoThanks() {
  if (!timerIsRunning) return;
  timerIsRunning = false;
  timeRemaining = timeWait;
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::LoseLevel);
}

void RevivalMenu::DisplayTime(float timeToDisplay) {
  // The added second makes the label run from 10 down to 1: 9.98 left reads 10, and 0.4 left reads
  // 1. The fill uses the same shifted time, so 4 seconds left gives 5 / 10 = 0.5.
  const float t = timeToDisplay + 1.f;
  if (timeTxt) timeTxt->text = std::to_string(static_cast<int>(std::fmod(t, 60.f)));
  if (imgFill) imgFill->SetFillAmount(t / timeWait);
}

void RevivalMenu::RevivalCar() {
  // The reward may arrive after this menu is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<RevivalMenu> self = this;
  AdManager::Instance()->ShowRewardedAd(
      [self](int) {
        RevivalMenu* menu = self.Get();
        // A reward that arrives once the countdown has already lost the level revives nothing.
        if (!menu || !menu->timerIsRunning || !menu->isActiveAndEnabled()) return;
        menu->timerIsRunning = false;
        menu->timeRemaining = menu->timeWait;
        // Back to the screen the death covered first: a phase end held for the revival posts to
        // the HUD, which only listens while shown.
        UIManager::Instance()->GoBack();
        if (GameManager* gm = GameManager::Instance()) gm->OnRevival();
      },
      "Revival");
}
