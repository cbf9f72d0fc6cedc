#include "app/headless/Aimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/Boss5.h"
#include "game/combat/enemies/BossWeapons.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/GunBSBase.h"
#include "game/combat/train/GunController.h"
#include "game/core/DynamicValue.h"
#include "game/modes/gold/BananaGold.h"

bool Aimer::Update(float secondsSinceLastAim) {
  secondsSinceAim_ = secondsSinceLastAim;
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
    // The gold boss shrugs off every shot until it has spoken its line.
    if (const auto* gold = dynamic_cast<const Boss5*>(enemy); gold && !gold->CanTakeDame) continue;
    consider(enemy->transform()->position());
  }
  for (Cat& cat : cats_) {
    const BananaGold* c = cat.cat.Get();
    if (!c || !c->gameObject()->activeInHierarchy() || !c->IsHittable()) {
      cat.seen = false;
      continue;
    }
    const engine::Vector3 at = Lead(cat, from);
    // Shots leave the play area past these lines, so a cat beyond them cannot be hit yet.
    if (at.x < DynamicValue::minRangeX || at.z < DynamicValue::minRangeZ || at.z > DynamicValue::maxRangeZ) continue;
    consider(at);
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
  // The weapons a scene walk would find: on live objects active in the hierarchy.
  weapons_.clear();
  for (GunBSBase* weapon : engine_.System<BossWeapons>().all()) {
    const engine::GameObject* go = weapon->gameObject();
    if (!go->isBeingDestroyed() && go->activeInHierarchy()) weapons_.emplace_back(weapon);
  }
  if (DynamicValue::selectMode == TypeGameMode::gold) RescanCats();
}

void Aimer::RescanCats() {
  scanCats_.clear();
  engine_.FindObjectsOfType(scanCats_);
  // Known cats keep their last sighting; the others join unseen.
  std::erase_if(cats_, [this](const Cat& c) {
    return !c.cat || std::find(scanCats_.begin(), scanCats_.end(), c.cat.Get()) == scanCats_.end();
  });
  for (BananaGold* found : scanCats_) {
    bool known = false;
    for (const Cat& c : cats_) known = known || c.cat.Get() == found;
    if (!known) cats_.push_back({engine::Ref<BananaGold>(found), engine::Vector3(0.f), false});
  }
}

// Where a banana-cat will be when a shot fired now reaches it, from its flight since the last aim.
engine::Vector3 Aimer::Lead(Cat& cat, const engine::Vector3& from) {
  const engine::Vector3 now = cat.cat->transform()->position();
  engine::Vector3 velocity(0.f);
  if (cat.seen && secondsSinceAim_ > 0.f) velocity = (now - cat.seenAt) / secondsSinceAim_;
  cat.seenAt = now;
  cat.seen = true;
  const engine::Vector3 d = now - from;
  const float flightSeconds = std::sqrt(d.x * d.x + d.z * d.z) / kShotSpeed;
  return now + velocity * flightSeconds;
}

void Aimer::Release() {
  if (engine::Joystick* stick = engine_.System<engine::InputSystem>().GetJoystick("Shooting")) stick->Release();
}
