#include "app/headless/Aimer.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/GunController.h"

bool Aimer::Update() {
  engine::InputSystem& input = engine_.System<engine::InputSystem>();
  engine::Joystick* stick = input.GetJoystick("Shooting");
  if (!stick) return false;

  if (!gun_ || !gun_->gameObject()->activeInHierarchy()) gun_ = engine_.FindObjectOfType<GunController>();
  const GunController* gun = gun_.Get();
  if (!gun) {
    stick->Release();
    return false;
  }
  const engine::Transform* gunRoot = gun->Root ? gun->Root.Get() : gun->transform();
  const engine::Vector3 from = gunRoot->position();

  // A dying enemy falls away on screen; the player stops aiming at it.
  enemies_.clear();
  engine_.FindObjectsOfType(enemies_);
  const EnemyBase* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const EnemyBase* enemy : enemies_) {
    if (!enemy->IsAlive()) continue;
    const engine::Vector3 d = enemy->transform()->position() - from;
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    if (distance < best) {
      best = distance;
      nearest = enemy;
    }
  }
  if (!nearest) {
    stick->Release();
    return false;
  }

  // The stick's horizontal axis is the ground's x and its vertical axis the ground's depth (z).
  const engine::Vector3 d = nearest->transform()->position() - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  if (length < 1e-4f) {
    stick->SetAxes(1.f, 0.f);
  } else {
    stick->SetAxes(d.x / length, d.z / length);
  }
  stick->SetTouched(true);
  return true;
}

void Aimer::Release() {
  if (engine::Joystick* stick = engine_.System<engine::InputSystem>().GetJoystick("Shooting")) stick->Release();
}
