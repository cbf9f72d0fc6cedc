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

// The curves other than the ones a fight evaluates thousands of times a frame, for x strictly
// inside (0, 1).
float EvaluateInside(Ease ease, float x, float overshoot);

// Penner's bounce, for x in [0, 1].
inline float OutBounceCurve(float x) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (x < 1.f / d) return k * x * x;
  if (x < 2.f / d) {
    x -= 1.5f / d;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return k * x * x + 0.984375f;
}

// x is the elapsed fraction; values outside [0, 1] are clamped. Inline for the default, linear
// and bounce eases (moves, hops, and floating numbers popping in).
inline float Evaluate(Ease ease, float x, float overshoot = kDefaultOvershoot) {
  if (!(x > 0.f)) return 0.f;
  if (x >= 1.f) return 1.f;
  if (ease == Ease::OutQuad) return x * (2.f - x);
  if (ease == Ease::Linear) return x;
  if (ease == Ease::OutBounce) return OutBounceCurve(x);
  return EvaluateInside(ease, x, overshoot);
}

}  // namespace engine
