#pragma once
// The station scenery: rests at Xstation when enabled, drives in from Xstart and stops at
// Xstation, drives out to Xend, opening its entry gate (gate1) and exit gate (gate2) on the way.
// Posts and hears no events.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class TrainStation : public engine::Behaviour {
 public:
  float speed = 10.f;
  float Xend = -60.f;
  float Xstation = 0.f;
  float Xstart = 60.f;
  bool run = false;
  std::function<void()> isMoveEnd;
  engine::Ref<engine::Animator> gate1;
  engine::Ref<engine::Animator> gate2;

  static constexpr float kGate1CloseSeconds = 5.f;
  static constexpr float kGoOutDelaySeconds = 0.8f;
  static constexpr float kGate2CloseSeconds = 1.f;

  void OnEnable() override;
  void FixedUpdate() override;

  void IdleStage();
  void GoInStage();
  void GoOutStage();
  void GoOut();
  void GoIn();

  bool goingIn() const { return goIn_; }
  bool goingOut() const { return goOut_; }

 private:
  bool goIn_ = false;
  bool goOut_ = false;
};
