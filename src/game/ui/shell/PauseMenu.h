#pragma once
// The pause screen over a running level: freezes the game while shown, lists the boosters taken
// in this run (one BoosterReceived prefab each), and offers back (to the HUD), home, upgrade and the sound switches.
// Reads the player's level number and DynamicValue::List_Booster_Revecied.

#include <string>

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
  // Opens the trial popup; shown only when that popup would stay open (see PopUpTryItem).
  engine::Ref<engine::UIButton> btnTryItem;
  engine::Ref<engine::Transform> rootBoosterRecevied;
  // Prefab of one list entry (a BoosterReceived); entries sit in a row this far apart.
  std::string boosterReceivedTemplate{"BoosterReceived"};
  float boosterSpacing = 100.f;

  void OnEnable() override;
  void OnDisable() override;

  void InitBoosterRecevied();
  void BtnUpgrade();
};
