#include "app/headless/Aimer.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/GunBSBase.h"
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

  // The gun boss's weapons show target markers while they can be hurt; its body cannot be while
  // they stand, so the player shoots at the markers and leaves the body alone. A dying enemy falls away on screen and
  // is no longer a target.
  if (--aimsToRescan_ <= 0) Rescan();
  bool weaponUp = false;
  for (const engine::Ref<GunBSBase>& weapon : weapons_) weaponUp |= weapon && weapon->currHp > 0;

  // Shots leave the muzzle a little ahead of the mount, so what stands on the mount itself cannot
  // be hit; it is a target only when nothing else is.
  bool found = false;
  bool foundInRange = false;
  float best = std::numeric_limits<float>::max();
  engine::Vector3 aim{0.f};
  auto consider = [&](const engine::Vector3& at) {
    const engine::Vector3 d = at - from;
    const bool inRange = d.x * d.x + d.z * d.z >= kMinRange * kMinRange;
    if (foundInRange && !inRange) return;
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    if (found && inRange == foundInRange && distance >= best) return;
    found = true;
    foundInRange = inRange;
    best = distance;
    aim = at;
  };
  for (const engine::Ref<GunBSBase>& ref : weapons_) {
    const GunBSBase* weapon = ref.Get();
    if (!weapon || !weapon->gameObject()->activeInHierarchy()) continue;
    const engine::GameObject* marker = weapon->target.Get();
    if (weapon->currHp <= 0 || !marker || !marker->activeInHierarchy()) continue;
    consider(marker->transform()->position());
  }
  for (const engine::Ref<EnemyBase>& ref : enemies_) {
    const EnemyBase* enemy = ref.Get();
    if (!enemy || !enemy->gameObject()->activeInHierarchy() || !enemy->IsAlive()) continue;
    if (weaponUp && dynamic_cast<const BossSupper*>(enemy)) continue;
    consider(enemy->transform()->position());
  }
  if (!found) {
    stick->Release();
    return false;
  }

  // The stick's horizontal axis is the ground's x and its vertical axis the ground's depth (z).
  const engine::Vector3 d = aim - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  if (length < 1e-4f) {
    stick->SetAxes(1.f, 0.f);
  } else {
    stick->SetAxes(d.x / length, d.z / length);
  }
  stick->SetTouched(true);
  return true;
}

void Aimer::Rescan() {
  aimsToRescan_ = kRescanEvery;
  const std::vector<engine::Ref<EnemyBase>>& active = engine_.System<ActiveEnemies>().handles();
  enemies_.assign(active.begin(), active.end());
  scanWeapons_.clear();
  engine_.FindObjectsOfType(scanWeapons_);
  weapons_.assign(scanWeapons_.begin(), scanWeapons_.end());
}

void Aimer::Release() {
  if (engine::Joystick* stick = engine_.System<engine::InputSystem>().GetJoystick("Shooting")) stick->Release();
}
