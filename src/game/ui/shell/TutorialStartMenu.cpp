#include "game/ui/shell/TutorialStartMenu.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/ui/shell/UIManager.h"

void TutorialStartMenu::OnEnable() {
  engine::Time::SetTimeScale(0.f);
  if (btnOk) btnOk->onClick.AddListener([this] { BackBtn(); });
}

void TutorialStartMenu::OnDisable() {
  engine::Time::SetTimeScale(1.f);
  if (btnOk) btnOk->onClick.RemoveAllListeners();
}

void TutorialStartMenu::BackBtn() { UIManager::Instance()->GoBack(); }
