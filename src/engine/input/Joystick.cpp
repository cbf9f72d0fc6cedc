#include "engine/input/Joystick.h"

#include <cmath>

namespace engine {

void Joystick::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Release();
}

void Joystick::SetAxes(float h, float v) {
  if (!enabled_) return;
  // NaN from a broken device must not reach the gun's aim.
  if (!std::isfinite(h)) h = 0.f;
  if (!std::isfinite(v)) v = 0.f;
  Vector2 a{Mathf::Clamp(h, -1.f, 1.f), Mathf::Clamp(v, -1.f, 1.f)};
  float len = glm::length(a);
  if (len > 1.f) a /= len;
  axes_ = a;
}

void Joystick::SetTouched(bool value) {
  if (!enabled_) return;
  touched_ = value;
}

void Joystick::Release() {
  touched_ = false;
  axes_ = Vector2(0.f);
}

}  // namespace engine
