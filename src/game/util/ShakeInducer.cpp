/*
 * Raises the trauma of each StressReceiver found within Range, capped at 1, with a quadratic
 * falloff over distance.
 */
#include "game/util/ShakeInducer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/util/StressReceiver.h"

void ShakeInducer::StartShake() {
  std::vector<StressReceiver*> receivers;
  engine::Engine::Current().FindObjectsOfType(receivers);
  const engine::Vector3 here = transform()->position();
  for (StressReceiver* receiver : receivers) {
    const float d = glm::distance(here, receiver->transform()->position());
    if (d > Range) continue;
    // With the defaults, a receiver 22.5 away has f = 0.5 and gains 0.75 × 0.6 = 0.45. A zero
    // Range gives f = 1, adding nothing.
    const float f = Range > 0.f ? std::clamp(d / Range, 0.f, 1.f) : 1.f;
    receiver->_trauma = std::clamp(receiver->_trauma + (1.f - f * f) * MaximumStress, 0.f, 1.f);
  }
}
