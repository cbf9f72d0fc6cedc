#pragma once
// Fits the orthographic battle camera to the screen's aspect ratio and, with it, sets the play
// area the projectiles keep to (DynamicValue's ranges); fits again whenever the aspect changes
// (a resized window). Reads the camera on its own object;
// posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class FixCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> mainCamera;
  float sizeCamera_16_9 = 7.f;
  float sizeCamera_3_2 = 9.f;
  float sizeCamera_4_3 = 9.5f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Applies the row of the aspect table that matches width ÷ height.
  void ApplyAspect(float aspect);

 private:
  float appliedAspect_ = 0.f;
};
