#include "game/ui/shell/PauseShortcut.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/UIManager.h"

using engine::Input;
using engine::KeyCode;

// Focus lost before this scene came up is not this scene's business.
void PauseShortcut::Start() { focusLossesSeen_ = engine::Application::focusLosses(); }

void PauseShortcut::Update() {
  const int losses = engine::Application::focusLosses();
  const bool focusLost = losses != focusLossesSeen_;
  focusLossesSeen_ = losses;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const bool escape = Input::GetKeyDown(KeyCode::Escape);
  const bool p = Input::GetKeyDown(KeyCode::P);
  if (!(escape || p || focusLost)) return;  // the usual frame: no need to ask which screen is up
  Hud* hud = ui->CurrentView<Hud>();
  if (hud && currentAtFrameEnd_.Get() == hud) {
    const engine::UIButton* pause = hud->pauseBtn.Get();
    if (!pause || !pause->interactable || !pause->gameObject()->activeInHierarchy())
      return;
    hud->OnPauseClick();
    // The Escape that opened the pause must not also close it while it is held.
    if (escape) ui->HoldBackKeyUntilReleased();
  } else if (p && ui->CurrentView<PauseMenu>()) {
    ui->GoBack();
  }
}

void PauseShortcut::LateUpdate() {
  UIManager* ui = UIManager::Instance();
  currentAtFrameEnd_ = ui ? ui->m_CurrentView.Get() : nullptr;
}
