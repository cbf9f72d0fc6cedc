#pragma once
// The instruction screen of the very first level: freezes the game while shown; its button goes
// back to the HUD.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
}

class TutorialStartMenu : public View {
 public:
  engine::Ref<engine::UIButton> btnOk;

  void OnEnable() override;
  void OnDisable() override;

  void BackBtn();
};
