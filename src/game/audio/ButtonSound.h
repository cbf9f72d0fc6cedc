#pragma once
// Gives the button on its object a click sound (`clickType`, designer data) and a haptic tap
// through the sound manager. Its listener is attached while the object is active; when it goes
// inactive every click listener of the button is removed, as the screens re-attach theirs.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/audio/Sound.h"

namespace engine {
class UIButton;
}

class ButtonSound : public engine::Behaviour {
 public:
  engine::Ref<engine::UIButton> btn;
  Sound clickType = Sound::button;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
