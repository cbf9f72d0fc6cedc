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

// The curves other than the two most tweens use, for x strictly inside (0, 1).
float EvaluateInside(Ease ease, float x, float overshoot);

// x is the elapsed fraction; values outside [0, 1] are clamped. Inline for the default and
// linear eases, which every frame of a crowded fight evaluates thousands of times.
inline float Evaluate(Ease ease, float x, float overshoot = kDefaultOvershoot) {
  if (!(x > 0.f)) return 0.f;
  if (x >= 1.f) return 1.f;
  if (ease == Ease::OutQuad) return x * (2.f - x);
  if (ease == Ease::Linear) return x;
  return EvaluateInside(ease, x, overshoot);
}

}  // namespace engine
