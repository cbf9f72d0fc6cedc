#pragma once
// The pause a desktop player expects: during a level, Escape or P opens the pause screen as its
// button does (only while that button is live), P closes it again (Escape does that already, as
// the back key), and losing the window's focus pauses. Reads the keys, the application's focus
// and the view manager's current screen; posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class View;

class PauseShortcut : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  int focusLossesSeen_ = 0;
  // The screen current when the last frame ended: an Escape that the back key spent this frame
  // closing the pause screen must not open it again.
  engine::Ref<View> currentAtFrameEnd_;
};
