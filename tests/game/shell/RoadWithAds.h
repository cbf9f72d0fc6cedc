#pragma once
// The shipped play scene with the ads facade over a recording mediation layer, and presses by
// widget path under the view manager: for tests that follow screens and their ads in the real
// scene.

#include <gtest/gtest.h>

#include <string>

#include "ShellTestKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFind.h"
#include "game/flow/RoadScene.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"

namespace shell_test {

class RoadWithAdsTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    AdManager::Reset();
    engine::GameObject* facade = engine.CreateGameObject("AdManager");
    ads = facade->AddComponent<AdManager>();
    mediation = engine.CreateGameObject("Mediation", facade->transform())->AddComponent<RecordingMediation>();
    ads->Init();
  }
  void TearDown() override {
    AdManager::Reset();
    RoadTest::TearDown();
  }
  bool Press(const std::string& path) {
    engine::UIButton* button = engine::FindWidget<engine::UIButton>(UIManager::Instance()->transform(), path);
    EXPECT_NE(button, nullptr) << path;
    return button && button->Click();
  }

  AdManager* ads = nullptr;
  RecordingMediation* mediation = nullptr;
};

}  // namespace shell_test
