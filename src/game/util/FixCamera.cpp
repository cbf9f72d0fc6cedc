/*
 * Makes the object's camera orthographic, then derives its size and DynamicValue's shared range
 * limits from width ÷ height. Start applies this once; LateUpdate repeats it only when the aspect
 * differs from the last one applied.
 */
#include "game/util/FixCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/DynamicValue.h"

void FixCamera::Awake() {
  mainCamera = gameObject()->GetComponent<engine::Camera>();
  if (mainCamera) {
    mainCamera->orthographic = true;
  } else {
    engine::Debug::LogError("FixCamera on '{}': no camera on the object", gameObject()->name());
  }
}

void FixCamera::Start() {
  if (!mainCamera) return;
  ApplyAspect(mainCamera->aspect());
}

void FixCamera::LateUpdate() {
  if (mainCamera && mainCamera->aspect() != appliedAspect_) ApplyAspect(mainCamera->aspect());
}

void FixCamera::ApplyAspect(float aspect) {
  appliedAspect_ = aspect;
  float size = sizeCamera_4_3;
  if (aspect >= 2.f) {
    size = sizeCamera_16_9;
    DynamicValue::minRangeX = -15.f;
  } else if (aspect >= 16.f / 9.f) {
    size = sizeCamera_16_9;
    DynamicValue::minRangeX = -13.f;
  } else {
    // A 16:10 screen (1.6) gets the 3:2 size, 9 by default; 4:3 (about 1.33) falls below 1.5 and
    // gets 9.5.
    size = aspect >= 1.5f ? sizeCamera_3_2 : sizeCamera_4_3;
    DynamicValue::minRangeX = -13.f;
    DynamicValue::minRangeZ = -9.5f;
    DynamicValue::maxRangeZ = 9.5f;
  }
  if (auto* cam = mainCamera.Get()) cam->orthographicSize = size;
}
