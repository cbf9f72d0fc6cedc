/*
 * Adds a trajectory line to the gun, redrawn every frame after the gun's own late update. Start
 * finds the line and gives it its points, and UpdateTrajectory refills them from the current
 * heading and gravity.
 */
#include "game/combat/train/CanonGunController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

void CanonGunController::Start() {
  GunController::Start();
  if (!lineRenderer) lineRenderer = gameObject()->GetComponentInChildren<engine::LineRenderer>(true);
  if (auto* line = lineRenderer.Get()) {
    line->SetPositionCount(N_TRAJECTORY_POINTS);
    line->SetEnabled(true);
  }
}

void CanonGunController::LateUpdate() {
  // The gun goes first, so the preview is drawn from where this frame's late step leaves it.
  GunController::LateUpdate();
  UpdateTrajectory();
}

// The canon's drop preview: for each sample time the height the shot has reached along its
// heading, less the fall under gravity, offset from the spawn point.
void CanonGunController::UpdateTrajectory() {
  auto* line = lineRenderer.Get();
  // A missing or hidden line costs no sampling.
  if (!line || !line->isActiveAndEnabled()) return;
  engine::Transform* from = bulletSpawnPos ? bulletSpawnPos.Get() : transform();
  const engine::Vector3 forward = from->forward();
  const engine::Vector3 origin = from->position();
  const float speed = glm::length(forward);
  const float angle = std::atan2(forward.y, forward.x);
  const float g = glm::length(engine::Physics::gravity());
  // The loop writes indices 0 to 9, so a line resized since Start gets its ten points back.
  if (line->positionCount() != N_TRAJECTORY_POINTS) line->SetPositionCount(N_TRAJECTORY_POINTS);
  for (int i = 0; i < N_TRAJECTORY_POINTS; ++i) {
    const float t = kTrajectoryStepSeconds * static_cast<float>(i);
    // The first sample has t = 0, so h is 0 there. With a level heading the sine is 0 and only the
    // fall remains, 0.405 g at t = 0.9.
    const float h = speed * t * std::sin(angle) - 0.5f * g * t * t;
    line->SetPosition(i, engine::Vector3(origin.x + h, 0.f, origin.y + h));
  }
}
