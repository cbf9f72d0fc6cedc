#pragma once
// Shrinks a centred panel (never grows it) so that it fits on screen between the banner's strip
// at the bottom and a margin as tall at the top, at every aspect the game lays out for; a panel
// drawn for 16:9 then keeps its buttons clear of the banner on 4:3 and 21:9 screens too.
// Reads the canvas size; posts and hears no events.

#include "engine/core/Behaviour.h"

class FitAboveBanner : public engine::Behaviour {
 public:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Sets the panel's scale for the screen as it is now.
  void Apply();
};
