#pragma once
// Easing curves of the tween library (Robert Penner's equations). Every ease maps 0 to 0 and
// 1 to 1 exactly; Back eases overshoot by `overshoot` (default 1.70158, about 10 %).

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,  // the default of new tweens
  InOutQuad,
  OutCubic,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  OutSine,
  OutExpo,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// x is the elapsed fraction; values outside [0, 1] are clamped.
float Evaluate(Ease ease, float x, float overshoot = kDefaultOvershoot);

}  // namespace engine
