/*
 * Adds the win-specific steps around the shared end-level display of EndLevelMenu, then picks the
 * way onward when the next button is pressed: an unlock-progress screen for early normal-mode
 * levels, otherwise a direct change to the NextLevel stage.
 */
#include "game/ui/shell/WinMenu.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/audio/SoundsManager.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/ProgessMenu.h"
#include "game/ui/shell/UIManager.h"

void WinMenu::OnEnable() {
  active = true;
  if (NextBtn) NextBtn->onClick.AddListener([this] { NextLevel(); });
  ShowCommon();
  SoundsManager::Instance()->PlaySound(Sound::win, 1.f, 4.f);
  // Runs only while the tutorial setting is still unset, so later wins skip it.
  if (!SettingsKeys::isShowTutorialStartGame.IsSet())
    if (GameManager* gm = GameManager::Instance()) gm->EndTutorialStart();
  ShowLevelButtons();
}

void WinMenu::OnDisable() {
  if (NextBtn) NextBtn->onClick.RemoveAllListeners();
  UnwireButtons();
}

float WinMenu::ArrowDeltaTime() const { return engine::Time::deltaTime(); }

void WinMenu::NextLevel() {
  UIManager* ui = UIManager::Instance();
  // Emptied before Show, which then pushes the screen being left as the sole history entry.
  ui->ClearHistoryBtn();
  const int n = GameData::userData.curentLevelNum;
  if (DynamicValue::selectMode == TypeGameMode::normal && n <= StaticValue::levelProgessEndChar3) {
    // Levels up to levelProgessEndGun2 show progress towards gun2; those above it, up to
    // levelProgessEndChar3, show char3.
    const bool gunWindow = n <= StaticValue::levelProgessEndGun2;
    ui->Show<ProgessMenu>(true, false);
    // Show does nothing when no ProgessMenu was collected, so the current screen is checked to
    // learn whether it really opened.
    if (ProgessMenu* progress = ui->CurrentView<ProgessMenu>()) {
      if (gunWindow)
        progress->Init(StaticValue::levelProgessStartGun2, StaticValue::levelProgessEndGun2, RewardType::gun2);
      else
        progress->Init(StaticValue::levelProgessStartGChar3, StaticValue::levelProgessEndChar3, RewardType::char3);
      return;
    }
    // No progress screen in this scene: go straight on rather than leave the player stuck.
  }
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::NextLevel);
}
