#pragma once
// Shared set-up of the game-flow tests: a fresh engine with a seed, a throw-away settings store,
// the shipped sounds and catalogue, a fresh player record and run state, and a fixed-dt clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundsManager.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"

namespace flow_test {

inline void ResetRunState() {
  DynamicValue::Exp_In_Level = 0;
  DynamicValue::Gold_In_Level = 0;
  DynamicValue::countPhase = 0;
  DynamicValue::canShoot = false;
  DynamicValue::List_Booster_Revecied.clear();
  DynamicValue::In_level = false;
  DynamicValue::car_have_shield = false;
  DynamicValue::inTutorial = false;
  DynamicValue::selectMode = TypeGameMode::normal;
  DynamicValue::openUpgrade = false;
  DynamicValue::openDailyRw = false;
  DynamicValue::endLevel = false;
  DynamicValue::carDie = false;
  DynamicValue::Shoot_Type_In_Level = ShootType::Default;
}

class FlowTest : public ::testing::Test {
 protected:
  explicit FlowTest(uint64_t seed = 7) : engine(engine::EngineSettings{0.02f, 0.33333334f, seed}) {}

  void SetUp() override {
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    prefsFile = std::filesystem::path(RW_TEST_BINARY_DIR) / ("flow_" + name + ".sqlite");
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefsFile));
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    AudioAsset::Reset();
    SoundsManager::Reset();
    EventDispatcher::Reset();
    UnitData::Reset();
    ContentIssues issues;
    ASSERT_TRUE(AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    ASSERT_TRUE(UnitData::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    GameData::userData = UserData();
    ResetRunState();
  }

  void TearDown() override {
    ResetRunState();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
  }

  // Ticks whole frames of 0.02 s until `seconds` have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
  }

  // Ticks until `done` holds, at most `seconds`; returns the seconds it took, or -1.
  template <class F>
  float TickUntil(F done, float seconds) {
    for (int i = 0; i <= static_cast<int>(seconds / 0.02f); ++i) {
      if (done()) return i * 0.02f;
      engine.Tick(0.02f);
    }
    return -1.f;
  }

  engine::Engine engine;
  std::filesystem::path prefsFile;
};

}  // namespace flow_test
