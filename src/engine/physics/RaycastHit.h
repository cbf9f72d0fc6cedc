#pragma once
// What a line or ray cast reports about the nearest collider it met.

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.f};    // where the cast entered the collider, world space
  Vector3 normal{0.f};   // surface normal there, pointing back toward the cast's origin side
  float distance = 0.f;  // from the cast's origin to `point`
};

// Whether a cast also meets trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace engine
