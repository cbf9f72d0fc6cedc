#pragma once
// The pause screen over a running level: freezes the game while shown, lists the boosters taken
// in this run, and offers back (to the HUD), home, upgrade and the sound switches. Reads the
// player's level number and DynamicValue::List_Booster_Revecied.

#include "engine/core/Object.h"
#include "game/ui/shell/SoundSettingsView.h"

namespace engine {
class Transform;
class UIButton;
}  // namespace engine

class PauseMenu : public SoundSettingsView {
 public:
  engine::Ref<engine::UIButton> btnHome;
  engine::Ref<engine::UIButton> btnUpgrade;
  engine::Ref<engine::Transform> rootBoosterRecevied;

  void OnEnable() override;
  void OnDisable() override;

  void BtnUpgrade();
};
