#pragma once
// How the loading screens show a fraction loaded: the bar's fill, the label ("50 %", rounded half
// to even) and the car driven along x from p1 to p2. Shared by LoadingManager, LoadingScene and
// LoadScene; owns nothing, every part may be missing.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
class UIImage;
class UIText;
}  // namespace engine

namespace LoadingProgress {

// `fraction` × 100 rounded half to even, then " %".
std::string PercentText(float fraction);
// p1 with x moved `fraction` of the way to p2.x.
engine::Vector3 CarPosition(const engine::Vector3& p1, const engine::Vector3& p2, float fraction);
void Show(engine::UIImage* bar, engine::UIText* label, engine::Transform* car, const engine::Vector3& p1,
          const engine::Vector3& p2, float fraction);

}  // namespace LoadingProgress
