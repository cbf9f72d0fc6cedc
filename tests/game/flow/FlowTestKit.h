#pragma once
// Shared set-up of the game-flow tests: a fresh engine with a seed, a throw-away settings store,
// the shipped sounds and catalogue, a fresh player record and run state (GameTest), a fixed-dt clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameTest.h"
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

class FlowTest : public testsupport::GameTest {
 protected:
  explicit FlowTest(uint64_t seed = 7) : GameTest(engine::EngineSettings{0.02f, 0.33333334f, seed}) {}

  void SetUp() override {
    prefsFile = testsupport::UniquePath("flow", ".sqlite");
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
  }

  void TearDown() override {
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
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

  std::filesystem::path prefsFile;
};

}  // namespace flow_test
