#pragma once
// The settings screen opened from the home screen: freezes the game while shown and switches
// sound, music and vibration. Hears nothing, posts nothing.

#include "game/ui/shell/SoundSettingsView.h"

class SettingMenu : public SoundSettingsView {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
