/*
 * Enabling the popup stops game time, starts the entrance and wires the stars and buttons;
 * disabling it restores time and drops the button listeners. A star tap only repaints the row,
 * while the rate button opens the store page and then leaves by the same path as the close button.
 */
#include "game/ui/shell/PopUpRate.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/ui/shell/StarBtn.h"
#include "game/ui/shell/StoreLink.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"

void PopUpRate::OnEnable() {
  engine::Time::SetTimeScale(0.f);
  if (anim) anim->PanelFadeIn();
  InitStar();
  if (btnRate) btnRate->onClick.AddListener([this] { RateUs(); });
  if (btnClose) btnClose->onClick.AddListener([this] { BackBtn(); });
}

void PopUpRate::OnDisable() {
  engine::Time::SetTimeScale(1.f);
  if (btnRate) btnRate->onClick.RemoveAllListeners();
  if (btnClose) btnClose->onClick.RemoveAllListeners();
}

void PopUpRate::InitStar() {
  for (const engine::Ref<StarBtn>& star : stars)
    if (star) star->InitBtnStar([this](int index) { IntHaldelOnClickStar(index); });
}

void PopUpRate::IntHaldelOnClickStar(int indexStar) {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    // The tapped star is included: index 2 of five lights 0, 1 and 2 and clears 3 and 4.
    if (static_cast<int>(i) <= indexStar)
      stars[i]->SelectStar();
    else
      stars[i]->UnSelectStar();
  }
}

void PopUpRate::BackBtn() {
  if (anim)
    anim->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}

void PopUpRate::RateUs() {
  StoreLink::Open();
  BackBtn();
}
