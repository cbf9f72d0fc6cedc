#pragma once
// Screen safe-area fitter, switched off: it removes itself as soon as it is enabled, so no
// safe-area fitting is applied to the UI.

#include "engine/core/Behaviour.h"

class SafeArea : public engine::Behaviour {
 public:
  void OnEnable() override;
};
