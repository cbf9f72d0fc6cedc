#pragma once
// Shared fixture of the gun, projectile and bar tests: a fresh engine with the shipped physics
// layers and clip table, the combat prefabs registered, a fresh player record, and the run state
// put back as it was after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"
#include "game/scenes/CombatPrefabs.h"

namespace gun_test {

// The run-state fields these tests change.
struct RunStateSnapshot {
  bool canShoot = DynamicValue::canShoot;
  TypeBullet bulletType = DynamicValue::Bullet_Type_In_Level;
  TypeBullet interact = DynamicValue::Bullet_Interact_In_Level;
  ShootType shootType = DynamicValue::Shoot_Type_In_Level;
  int volleys = DynamicValue::mutil_bullet_in_level;
  int atk = DynamicValue::currentAtk;
  float shooterTime = DynamicValue::currentShooterTime;
  float minX = DynamicValue::minRangeX;
  float minZ = DynamicValue::minRangeZ;
  float maxZ = DynamicValue::maxRangeZ;

  void Restore() const {
    DynamicValue::canShoot = canShoot;
    DynamicValue::Bullet_Type_In_Level = bulletType;
    DynamicValue::Bullet_Interact_In_Level = interact;
    DynamicValue::Shoot_Type_In_Level = shootType;
    DynamicValue::mutil_bullet_in_level = volleys;
    DynamicValue::currentAtk = atk;
    DynamicValue::currentShooterTime = shooterTime;
    DynamicValue::minRangeX = minX;
    DynamicValue::minRangeZ = minZ;
    DynamicValue::maxRangeZ = maxZ;
  }
};

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
    RegisterCombatPrefabs();
    GameData::userData = UserData{};
    DynamicValue::canShoot = false;
    DynamicValue::Bullet_Type_In_Level = TypeBullet::Defaul;
    DynamicValue::Bullet_Interact_In_Level = TypeBullet::Defaul;
    DynamicValue::Shoot_Type_In_Level = ShootType::Default;
    DynamicValue::mutil_bullet_in_level = 1;
    DynamicValue::currentAtk = 0;
    DynamicValue::currentShooterTime = 0.f;
    DynamicValue::minRangeX = -15.f;
    DynamicValue::minRangeZ = -7.f;
    DynamicValue::maxRangeZ = 7.f;
  }
  void TearDown() override {
    snapshot_.Restore();
    engine::LayerMask::ResetToBuiltIn();
  }

  void Run(float seconds, float dt = 0.02f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // Live bullets of the scene, in the order they were first made.
  std::vector<BulletBase*> Bullets() const {
    std::vector<BulletBase*> out;
    engine.FindObjectsOfType(out);
    return out;
  }
  int LiveBullets() { return engine::Pools::Get("Bullets").spawnedCount(); }
  int LiveEffects() { return engine::Pools::Get("Effects").spawnedCount(); }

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

  engine::Engine engine;

 private:
  RunStateSnapshot snapshot_;
};

}  // namespace gun_test
