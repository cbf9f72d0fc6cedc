/*
 * Stops game time and wires the close button while the view is enabled, and undoes both when it is
 * disabled. Closing plays the exit animation, whose callback steps the view manager back; with no
 * animation set, the step back happens at once.
 */
#include "game/ui/shell/PopUpNotice.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"

void PopUpNotice::OnEnable() {
  engine::Time::SetTimeScale(0.f);
  if (anim) anim->PanelFadeIn();
  if (btnClose) btnClose->onClick.AddListener([this] { BackBtn(); });
}

void PopUpNotice::OnDisable() {
  engine::Time::SetTimeScale(1.f);
  if (btnClose) btnClose->onClick.RemoveAllListeners();
}

void PopUpNotice::InitNotice(const std::string& content) {
  if (contentTxt) contentTxt->text = content;
}

void PopUpNotice::BackBtn() {
  if (anim)
    anim->PanelFadeOut([] { UIManager::Instance()->GoBack(); });
  else
    UIManager::Instance()->GoBack();
}
