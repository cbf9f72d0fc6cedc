#pragma once
// Shared set-up of the shell tests: a fresh engine, a private settings store, the shipped sounds,
// a fresh player record and run state, the ads facade over a recording mediation layer, and the
// play scene's screens built under a UI root with its view manager started.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFind.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundsManager.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/scenes/Screens.h"
#include "game/services/AdManager.h"
#include "game/services/IMediationManager.h"
#include "game/ui/shell/UIManager.h"

namespace shell_test {

// Records what the facade asked of it. Rewards are paid only when a test says so, as a watched
// advertisement would on a later frame.
class RecordingMediation : public engine::Behaviour, public IMediationManager {
 public:
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  bool interstitialReady = true;
  bool rewardedReady = true;

  void Init() override {}
  bool IsLoadInterstitialAd() override { return interstitialReady; }
  void LoadInterstitialAd() override {}
  void ShowInterstitialAd(const std::string& placement) override { interstitials.push_back(placement); }
  bool IsLoadRewardedAd() override { return rewardedReady; }
  void ShowRewardedAd(const std::string& placement) override { rewarded.push_back(placement); }
  void HideBanner() override {}
  bool ShowBanner() override { return true; }
};

class ShellTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    prefsFile = testsupport::UniquePath("shell_prefs", ".sqlite");
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefsFile));
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    AudioAsset::Reset();
    SoundsManager::Reset();
    EventDispatcher::Reset();
    AdManager::Reset();
    ContentIssues issues;
    ASSERT_TRUE(AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    GameData::userData = UserData();
    engine.SetTimeScale(1.f);

    engine::GameObject* facade = engine.CreateGameObject("AdManager");
    ads = facade->AddComponent<AdManager>();
    mediation = engine.CreateGameObject("Mediation", facade->transform())->AddComponent<RecordingMediation>();
    ads->Init();
  }

  void TearDown() override {
    AdManager::showNotice = nullptr;
    AdManager::Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
  }

  // Builds the screens and starts the view manager (before any GameManager exists, so that no
  // run starts on its own); then adds a GameManager for the screens to call.
  void BuildUi(bool withGameManager = true) {
    engine::GameObject* root = engine.CreateGameObject("UIRoot");
    uiRoot = root->transform();
    BuildScreens(uiRoot);
    ui = root->GetComponent<UIManager>();
    engine.Tick(dt);
    if (withGameManager) gm = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
  }

  template <class T>
  T* Open() {
    ui->Show<T>(true, false);
    return ui->CurrentView<T>();
  }

  bool Press(const std::string& path) {
    engine::UIButton* button = engine::FindWidget<engine::UIButton>(uiRoot, path);
    EXPECT_NE(button, nullptr) << path;
    return button && button->Click();
  }

  bool Visible(const std::string& path) {
    engine::Transform* t = engine::FindUITransform(uiRoot, path);
    EXPECT_NE(t, nullptr) << path;
    return t && t->gameObject()->activeInHierarchy();
  }

  // Pays the reward of the advertisement on screen, as the mediation layer does once watched.
  void Watch() { ads->PayReward(1); }

  // Makes sure a load of the loading scene can be observed as queued.
  void ExpectLoadQueued() { EXPECT_TRUE(engine.scenes().loading()) << "no scene load was requested"; }
  static void EnsureLoadingSceneRegistered() {
    if (!engine::SceneManager::IsRegistered(1)) engine::SceneManager::Register(1, "Loading", [](engine::Engine&) {});
  }

  const float dt = 0.02f;
  std::filesystem::path prefsFile;
  AdManager* ads = nullptr;
  RecordingMediation* mediation = nullptr;
  engine::Transform* uiRoot = nullptr;
  UIManager* ui = nullptr;
  GameManager* gm = nullptr;
};

}  // namespace shell_test
