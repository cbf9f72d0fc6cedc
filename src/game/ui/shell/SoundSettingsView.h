#pragma once
// Shared half of the pause and settings screens: the sound, music and vibration switches with
// their on/off pictures, the back step (after the panel's exit animation), home and the store
// page. Reads and writes the three switches through SoundsManager.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class UiAnimation;

class SoundSettingsView : public View {
 public:
  engine::Ref<engine::UIButton> btnBack;
  engine::Ref<engine::UIButton> btnSound;
  engine::Ref<engine::UIButton> btnBgm;
  engine::Ref<engine::UIButton> btnVibration;
  engine::Ref<engine::UIButton> btnRate;
  engine::Ref<engine::GameObject> offSound;
  engine::Ref<engine::GameObject> offBgm;
  engine::Ref<engine::GameObject> offVibration;
  engine::Ref<engine::GameObject> onSound;
  engine::Ref<engine::GameObject> onBgm;
  engine::Ref<engine::GameObject> onVibration;
  engine::Ref<UiAnimation> uiAnimation;

  void Awake() override;

  void UpdateUI();
  void Home();
  void Back();
  void SettingSound();
  void SettingBGM();
  void SettingVibration();
  void RateUs();

 protected:
  // Freezes the game, wires the switches and back, plays the entrance.
  void OpenPanel();
  void ClosePanel();
};
