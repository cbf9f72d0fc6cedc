#pragma once
// Shared set-up of the ability, choice-screen, skill and HUD tests: the game-flow fixture (engine,
// settings store, catalogue, fresh record and run state), the 0.1 bonus percentages of play, and a
// train and main gun in the scene.

#include <string>

#include "../flow/FlowTestKit.h"
#include "../flow/TrainRig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"

namespace abil_test {

inline void ResetAbilityState() {
  StaticValue::bonus_damage_percent = 0.1f;
  StaticValue::bonus_atk_speed_percent = 0.1f;
}

class AbilityTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    flow_test::FlowTest::SetUp();
    ResetAbilityState();
  }
  void TearDown() override {
    ResetAbilityState();
    flow_test::FlowTest::TearDown();
  }

  // A train with `maxHp` and `hp` and a main gun of the equipped type, both as the scene holds them.
  TrainBase* MakeTrain(int maxHp = 1000, int hp = 1000) {
    TrainBase* train = flow_test::BuildTrain(engine);
    train->maxHp = maxHp;
    train->currHp = hp;
    return train;
  }
  GunController* MakeGun(int damage, float rate) {
    engine::GameObject* go = engine::GameObject::Create("MainGun");
    auto* gun = go->AddComponent<GunController>();
    gun->baseDame = damage;
    gun->shootingCooldown = rate;
    return gun;
  }

  static bool Click(engine::UIButton* button) { return button && button->Click(); }
};

}  // namespace abil_test
