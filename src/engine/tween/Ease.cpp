/*
 * Computes the easing curves that Evaluate in the header does not handle inline. Evaluate answers
 * x at or beyond the ends itself, so calls through it reach this switch with x strictly between 0
 * and 1. Only the Back cases read s, the overshoot.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679489662f;

float OutBounce(float x) { return OutBounceCurve(x); }

}  // namespace

float EvaluateInside(Ease ease, float x, float s) {
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return x * (2.f - x);
    case Ease::InOutQuad: {
      // The two halves meet at 0.5; past it, x = 0.75 gives y = 0.5 and a result of 0.875.
      if (x < 0.5f) return 2.f * x * x;
      float y = -2.f * x + 2.f;
      return 1.f - y * y / 2.f;
    }
    case Ease::OutCubic: {
      float u = x - 1.f;
      return 1.f + u * u * u;
    }
    case Ease::OutQuint: {
      float u = x - 1.f;
      return 1.f + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      float y = 2.f * x;
      if (y < 1.f) return 0.5f * y * y * y * y * y;
      y -= 2.f;
      return 0.5f * (y * y * y * y * y + 2.f);
    }
    case Ease::InBack:
      return x * x * ((s + 1.f) * x - s);
    case Ease::OutBack: {
      float u = x - 1.f;
      return 1.f + u * u * ((s + 1.f) * u + s);
    }
    case Ease::InOutBack: {
      float t = s * 1.525f;
      float y = 2.f * x;
      if (y < 1.f) return 0.5f * y * y * ((t + 1.f) * y - t);
      y -= 2.f;
      return 0.5f * (y * y * ((t + 1.f) * y + t) + 2.f);
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - x);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::InOutBounce:
      if (x < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * x));
      return 0.5f * OutBounce(2.f * x - 1.f) + 0.5f;
    case Ease::OutSine:
      return std::sin(x * kHalfPi);
    case Ease::OutExpo:
      // At x = 1 this would give about 0.99902, not 1; Evaluate returns 1 before calling here,
      // which makes the end exact.
      return 1.f - std::pow(2.f, -10.f * x);
  }
  return x;
}

}  // namespace engine
