#pragma once
// The canon variant of the main gun: fires like the gun and draws a ten-point trajectory line
// from its spawn point's heading and the world's gravity. Reads nothing more than the gun.

#include "game/combat/train/GunController.h"

namespace engine {
class LineRenderer;
}

class CanonGunController : public GunController {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  static constexpr int N_TRAJECTORY_POINTS = 10;
  static constexpr float kTrajectoryStepSeconds = 0.1f;

  void Start() override;
  void LateUpdate() override;

  // Fills the line's points for t = 0, 0.1, ..., 0.9 s from bulletSpawnPos.
  void UpdateTrajectory();
};
