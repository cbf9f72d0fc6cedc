#pragma once
// The lose screen: freezes the game (time scale 0 while shown), shows the level's coins with a
// bonus bar running on real time, and offers replay, home, upgrade and gold mode. Kills every
// running tween when shown; plays the lose sound.

#include "engine/core/Object.h"
#include "game/ui/shell/EndLevelMenu.h"

namespace engine {
class UIButton;
}

class LoseMenu : public EndLevelMenu {
 public:
  engine::Ref<engine::UIButton> replayBtn;

  void OnEnable() override;
  void OnDisable() override;

  void RepPlayLevel();

 protected:
  float ArrowDeltaTime() const override;
  int LabelAmount(int bonus) const override;
};
