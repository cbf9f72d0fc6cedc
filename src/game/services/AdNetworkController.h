#pragma once
// Starts the ad network SDK once per process with the test-device configuration (its simulator
// and the test device of AppSettings) and logs each adapter's state; opens the SDK's ad
// inspector for developers. Lives in the start-up scene.

#include "engine/core/Behaviour.h"

class AdNetworkController : public engine::Behaviour {
 public:
  void Awake() override;
  // Logs whether the inspector closed cleanly or the error it reported.
  void OpenAdInspector();

  static inline bool _isInitialized = false;
};
