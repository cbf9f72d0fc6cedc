#pragma once
// The experience gem a boss throws out when it dies: flies its waypoint path from where it was
// spawned, then slides away and returns itself to the pool "Currencys". Purely visual; reads
// its designer waypoints; posts and hears no events.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class ExpDrop : public engine::Behaviour {
 public:
  // Offsets from the spawn point.
  std::vector<engine::Vector3> waypoints;

  static constexpr float kPathSeconds = 1.f;
  static constexpr int kPathResolution = 10;
  static constexpr float kSlideDistance = 30.f;
  static constexpr float kSlideSpeed = 6.f;

  void OnDisable() override;

  void InitExp();
  void Drop();
  void Despawn();

 private:
  void KillTweens();

  std::vector<engine::Vector3> path_;  // reused between flights
  engine::Tween pathTween_;
  engine::Tween turn_;
  engine::Tween slide_;
};
