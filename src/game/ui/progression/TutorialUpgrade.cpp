/*
 * Runs the free-upgrade tutorial as a small state machine on step_, where 0 means no press counts
 * and 1 to 4 name the button on show. A press handler checks step_, asks a page for its free
 * upgrade and hands over to FadeTo, which holds step_ at 0 until the panel has faded out and
 * ShowStep sets the next number. Being enabled starts the sequence over from 0.
 */
#include "game/ui/progression/TutorialUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/GunUpgradeUI.h"
#include "game/ui/progression/TrainUpgradeUI.h"
#include "game/util/Extentions.h"
#include "game/util/SetActive.h"

void TutorialUpgrade::Awake() {
  if (!panel) panel = gameObject()->GetComponent<engine::UIImage>();
}

void TutorialUpgrade::OnEnable() {
  step_ = 0;
  for (const auto& button : {btnStep1, btnStep2, btnStep3, btnStep4}) SetActive(button, false);
  Wire(true);
  Extentions::StartDelayAction(this, kFirstStepDelaySeconds, [this] { Step1(); });
}

void TutorialUpgrade::OnDisable() {
  Wire(false);
  if (panel) engine::Tweens::Kill(panel.Get());
}

// Clears before adding, so a second call leaves one handler on a button instead of two; this also
// drops listeners that anything else put there. A missing button is skipped and the rest are still
// wired.
void TutorialUpgrade::Wire(bool on) {
  const engine::Ref<engine::GameObject> buttons[] = {btnStep1, btnStep2, btnStep3, btnStep4};
  void (TutorialUpgrade::*actions[])() = {&TutorialUpgrade::BtnStep1, &TutorialUpgrade::BtnStep2,
                                          &TutorialUpgrade::BtnStep3, &TutorialUpgrade::BtnStep4};
  for (int i = 0; i < 4; ++i) {
    engine::UIButton* button = ButtonOf(buttons[i]);
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    if (on) button->onClick.AddListener([this, action = actions[i]] { (this->*action)(); });
  }
}

void TutorialUpgrade::ShowStep(int step) {
  step_ = step;
  const engine::Ref<engine::GameObject> buttons[] = {btnStep1, btnStep2, btnStep3, btnStep4};
  for (int i = 0; i < 4; ++i) SetActive(buttons[i], i + 1 == step);
}

void TutorialUpgrade::FadeTo(int next) {
  step_ = 0;  // no step takes a press while the panel changes over
  engine::UIImage* image = panel.Get();
  if (!image) {
    ShowStep(next);
    return;
  }
  // ShowStep accepts presses as soon as the fade-in begins, so a quick press can arrive while that
  // fade still runs; without the kill two fades would drive the same alpha.
  engine::Tweens::Kill(image);
  engine::UITweens::Fade(image, 0.f, kFadeOutSeconds).OnComplete([this, next] {
    ShowStep(next);
    if (engine::UIImage* dim = panel.Get()) engine::UITweens::Fade(dim, kPanelAlpha, kFadeInSeconds);
  });
}

void TutorialUpgrade::BtnStep1() {
  if (step_ != 1) return;
  if (GunUpgradeUI* page = gunPage.Get()) page->BtnUpgradeTutorial();
  FadeTo(2);
}

void TutorialUpgrade::BtnStep2() {
  if (step_ != 2) return;
  if (TrainUpgradeUI* page = trainPage.Get()) page->BtnUpgradeAtkTutorial();
  FadeTo(3);
}

void TutorialUpgrade::BtnStep3() {
  if (step_ != 3) return;
  if (TrainUpgradeUI* page = trainPage.Get()) page->BtnUpgradeHpTutorial();
  FadeTo(4);
}

void TutorialUpgrade::BtnStep4() {
  if (step_ != 4) return;
  SettingsKeys::TutorialUpgradeKey.Set(1);
  gameObject()->SetActive(false);
}
