#include "game/ui/shell/LoseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "game/audio/SoundsManager.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/ui/shell/UIManager.h"

void LoseMenu::OnEnable() {
  engine::Tweens::KillAll();
  if (replayBtn) replayBtn->onClick.AddListener([this] { RepPlayLevel(); });
  ShowCommon();
  SoundsManager::Instance()->PlaySound(Sound::lose, 1.f, 5.f);
  // The game freezes behind the screen; the arrow runs on real time.
  engine::Time::SetTimeScale(0.f);
  ShowLevelButtons();
  if (DynamicValue::selectMode == TypeGameMode::gold && replayBtn) {
    if (btnMode2) btnMode2->transform()->SetPosition(replayBtn->transform()->position());
    replayBtn->gameObject()->SetActive(false);
  }
}

void LoseMenu::OnDisable() {
  engine::Time::SetTimeScale(1.f);
  if (replayBtn) replayBtn->onClick.RemoveAllListeners();
  UnwireButtons();
}

float LoseMenu::ArrowDeltaTime() const { return engine::Time::unscaledDeltaTime(); }

int LoseMenu::LabelAmount(int bonus) const { return bonus + DynamicValue::Gold_In_Level; }

void LoseMenu::RepPlayLevel() {
  UIManager::Instance()->ClearHistoryBtn();
  // The loss did not advance the level number, so the next level is this one again.
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::NextLevel);
}
