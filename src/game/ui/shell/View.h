#pragma once
// Base of every full-screen screen the view manager switches between. Owns nothing: showing and
// hiding only switch the screen's object, and each screen does its set-up in OnEnable and its
// tear-down (listeners, tweens, time scale) in OnDisable.

#include "engine/core/Behaviour.h"

class View : public engine::Behaviour {
 public:
  virtual void Initialize() {}
  // Activates the screen's object; the engine then runs the screen's OnEnable.
  virtual void Show();
  // Deactivates the screen's object; the engine then runs the screen's OnDisable.
  virtual void Hide();
};
