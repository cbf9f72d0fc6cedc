#pragma once
// An engine with a profile folder, an open settings store and the ads facade with its mediation
// layer, as the loading screen sets them up; helpers to read what the analytics and attribution
// SDKs received.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"
#include "game/services/AdManager.h"
#include "game/services/MediationManager.h"
#include "sdk/AdsNetwork.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/AttributionSink.h"

class ServicesFixture : public testsupport::GameTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "rw-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    profile_ = pattern;
    previousProfile_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(profile_);
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile_ / "prefs.sqlite"));
    GameData::userData.curentLevelNum = 7;

    sdk::AdsSettings& settings = ads().settings();
    settings.initDelaySeconds = 0.1f;
    settings.loadDelaySeconds = 0.5f;
    settings.interstitialSeconds = 1.f;
    settings.rewardedSeconds = 1.f;

    engine::GameObject* facadeObject = engine.CreateGameObject("AdManager");
    facade_ = facadeObject->AddComponent<AdManager>();
    mediation_ = engine.CreateGameObject("Mediation", facadeObject->transform())->AddComponent<MediationManager>();
    AdManager::showNotice = [this](const std::string& text) { notices_.push_back(text); };
  }

  void TearDown() override {
    AdManager::showNotice = nullptr;
    AdManager::Reset();
    engine::PlayerPrefs::Close();
    engine::Application::SetPersistentDataPath(previousProfile_);
    std::filesystem::remove_all(profile_);
  }

  sdk::AdsNetwork& ads() { return engine.System<sdk::AdsNetwork>(); }

  // Waits for the countdown of the ad on screen and presses its close action.
  void WatchToTheEnd() {
    for (int i = 0; i < 500 && !ads().screen().canClose; ++i) engine.Tick(0.02f);
    ASSERT_TRUE(ads().PressClose());
    engine.Tick(0.02f);
  }

  // "name {params}" of each event received, oldest first.
  template <class Sink>
  std::vector<std::string> Received() {
    std::vector<std::string> out;
    for (const sdk::LoggedEvent& e : engine.System<Sink>().recent()) out.push_back(e.name + " " + e.params.dump());
    return out;
  }
  std::vector<std::string> Analytics() { return Received<sdk::AnalyticsSink>(); }
  std::vector<std::string> Attribution() { return Received<sdk::AttributionSink>(); }
  void ClearEvents() {
    engine.System<sdk::AnalyticsSink>().ClearRecent();
    engine.System<sdk::AttributionSink>().ClearRecent();
  }

  std::filesystem::path profile_;
  std::filesystem::path previousProfile_;
  AdManager* facade_ = nullptr;
  MediationManager* mediation_ = nullptr;
  std::vector<std::string> notices_;
};
