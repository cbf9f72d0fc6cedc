#include "game/util/StressReceiver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Integer hash of a lattice point and a seed: the gradient direction of that corner.
uint32_t Hash(int seed, int x, int y) {
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  return h ^ (h >> 16);
}

float Gradient(int seed, int ix, int iy, float dx, float dy) {
  // Eight unit-ish directions, as classic Perlin noise uses.
  switch (Hash(seed, ix, iy) & 7u) {
    case 0:
      return dx + dy;
    case 1:
      return dx - dy;
    case 2:
      return -dx + dy;
    case 3:
      return -dx - dy;
    case 4:
      return dx;
    case 5:
      return -dx;
    case 6:
      return dy;
    default:
      return -dy;
  }
}

float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

float StressReceiver::Noise(int seed, float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const float n00 = Gradient(seed, ix, iy, dx, dy);
  const float n10 = Gradient(seed, ix + 1, iy, dx - 1.f, dy);
  const float n01 = Gradient(seed, ix, iy + 1, dx, dy - 1.f);
  const float n11 = Gradient(seed, ix + 1, iy + 1, dx - 1.f, dy - 1.f);
  const float nx0 = n00 + u * (n10 - n00);
  const float nx1 = n01 + u * (n11 - n01);
  const float n = nx0 + v * (nx1 - nx0);  // within [-1, 1] for these gradients
  return std::clamp(0.5f * (n + 1.f), 0.f, 1.f);
}

void StressReceiver::InduceStress(float stress) { _trauma = std::clamp(_trauma + stress, 0.f, 1.f); }

void StressReceiver::Update() {
  engine::Transform* tf = transform();
  const float shake = std::pow(_trauma, TraumaExponent);
  if (shake > 0.f) {
    const float t = engine::Time::time() * 25.f;
    engine::Vector3 position, rotation;
    // Each axis reads its own field between lattice lines: on a line the noise is only half as
    // wide and a quarter of its corners are flat, which left a boss's blow barely visible.
    for (int i = 0; i < 3; ++i) {
      position[i] = MaximumTranslationShake[i] * (2.f * Noise(i, i + 0.5f, t) - 1.f) * shake;
      rotation[i] = MaximumAngularShake[i] * (2.f * Noise(i + 3, i + 3.5f, t) - 1.f) * shake;
    }
    tf->SetLocalPosition(tf->localPosition() + (position - _lastPosition));
    tf->SetLocalEulerAngles(tf->localEulerAngles() + (rotation - _lastRotation));
    _lastPosition = position;
    _lastRotation = rotation;
    _trauma = std::max(0.f, _trauma - engine::Time::deltaTime());
    return;
  }
  const auto squared = [](const engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
  if (squared(_lastPosition) >= 1e-10f || squared(_lastRotation) >= 1e-10f) {
    tf->SetLocalPosition(tf->localPosition() - _lastPosition);
    tf->SetLocalEulerAngles(tf->localEulerAngles() - _lastRotation);
    _lastPosition = engine::Vector3(0.f);
    _lastRotation = engine::Vector3(0.f);
  }
}
