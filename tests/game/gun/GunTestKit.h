#pragma once
// Shared fixture of the gun, projectile and bar tests: a fresh engine with the shipped physics
// layers and clip table, the combat prefabs registered, a fresh player record and run state
// (GameTest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"
#include "game/scenes/CombatPrefabs.h"

namespace gun_test {

class CombatTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
    RegisterCombatPrefabs();
    GameData::userData = UserData{};
  }
  void TearDown() override { engine::LayerMask::ResetToBuiltIn(); }

  // Live bullets of the scene, in the order they were first made.
  std::vector<BulletBase*> Bullets() const {
    std::vector<BulletBase*> out;
    engine.FindObjectsOfType(out);
    return out;
  }
  int LiveBullets() { return engine::Pools::Get("Bullets").spawnedCount(); }
  // Live effects from the pool other than muzzle flashes: the impacts and bursts a hit leaves.
  int LiveImpacts() {
    std::vector<engine::ParticleEffect*> effects;
    engine.FindObjectsOfType(effects);
    const engine::SpawnPool& pool = engine::Pools::Get("Effects");
    int n = 0;
    for (engine::ParticleEffect* fx : effects)
      if (pool.IsSpawned(fx->gameObject()) && fx->gameObject()->name() != CombatPrefabNames::kFxMuzzle) ++n;
    return n;
  }

  // A bullet of that template at `position` heading along `heading`, fired as a shooter would.
  BulletBase* Fire(std::string_view prefab, engine::Vector3 position, engine::Vector3 heading, int damage,
                   TypeBullet type = TypeBullet::Defaul) {
    engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(
        prefab, position, engine::Quaternions::LookRotation(heading, engine::Vectors::up));
    auto* b = go ? go->GetComponent<BulletBase>() : nullptr;
    if (!b) return nullptr;
    b->atkBullet = damage;
    b->Type = type;
    b->OnSpawned();
    return b;
  }
};

}  // namespace gun_test
