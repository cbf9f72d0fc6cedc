#pragma once
// Returns a pooled effect to its pool a fixed time after each spawn, unless it went back early.
// Reads its pool name and life time; posts and hears no events.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

class AutoDisableObject : public engine::Behaviour {
 public:
  std::string pool_name = "Effects";
  float lifeTime = 1.f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float remainingSeconds_ = 0.f;
  bool pending_ = false;
  int64_t enabledFrame_ = -1;
};
