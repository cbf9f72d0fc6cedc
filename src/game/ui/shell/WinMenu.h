#pragma once
// The win screen: the level's coins with a bonus bar, and the way on to the next level (through
// the unlock-progress screen during the first eleven levels). Plays the win sound, marks the
// start tutorial done, reads the player's level number (already advanced by the win).

#include "engine/core/Object.h"
#include "game/ui/shell/EndLevelMenu.h"

namespace engine {
class UIButton;
}

class WinMenu : public EndLevelMenu {
 public:
  engine::Ref<engine::UIButton> NextBtn;

  void OnEnable() override;
  void OnDisable() override;

  void NextLevel();

 protected:
  float ArrowDeltaTime() const override;
  int LabelAmount(int bonus) const override { return bonus; }
};
