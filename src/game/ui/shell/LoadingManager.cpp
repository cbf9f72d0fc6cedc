/*
 * Carries the game from its first scene to the play scene. Awake prepares the singleton, Start
 * either runs Init at once or puts the consent popup first, and Init sets the bar, the scene load
 * and the ad services going. The held scene is released by the end of the bar's tween, not by the
 * ad network's answer. Two flags, initialized_ and listening_, keep the start-up and the listener
 * registration from happening twice.
 */
#include "game/ui/shell/LoadingManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/DynamicValue.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/shell/LoadingProgress.h"
#include "sdk/AdsNetwork.h"

void LoadingManager::Awake() {
  AbstractSingleton<LoadingManager>::Awake();
  // A duplicate instance must not touch the frame rate or the bar; Start makes the same check.
  if (isDuplicate()) return;
  appOpenAdManager = AppOpenAdManager::Instance();
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // Phones silence the engine's log here; the desktop and headless builds keep theirs, which
  // their own front ends filter.
  if (auto* bar = loadingBar.Get()) bar->SetActive(false);
}

void LoadingManager::Start() {
  if (isDuplicate()) return;
  if (SettingsKeys::showGDPR.Get() == 1) {
    Init();
    return;
  }
  // Stored before the question: a game closed on the popup starts next time without asking, and
  // without consent.
  SettingsKeys::showGDPR.Set(1);
  PopupGDPR* popup = popupGDPR.Get();
  if (!popup) {
    engine::Debug::LogError("LoadingManager: the start-up scene has no consent popup; starting without consent");
    Init();
    return;
  }
  // Init is not called on this path, so the start-up waits until it is called after the player's
  // answer.
  popup->Show();
  popup->SetUp();
}

void LoadingManager::OnDestroy() {
  // Without a registration there is nothing to undo, so the ad network is not even looked up.
  if (!listening_) return;
  if (auto* ads = engine::Engine::Current().FindSystem<sdk::AdsNetwork>()) ads->RemoveListener(this);
  listening_ = false;
}

void LoadingManager::Init() {
  if (initialized_) {
    engine::Debug::LogWarning("LoadingManager: the start-up already ran");
    return;
  }
  initialized_ = true;
  // The app-state subscription must outlive the start-up scene, so its object does too.
  engine::DontDestroyOnLoad(gameObject());
  if (auto* bar = loadingBar.Get()) bar->SetActive(true);
  RunLoadingBar();
  LoadAppOpen();
  AdManager::Instance()->Init();
}

void LoadingManager::RunLoadingBar() {
  DynamicValue::openDailyRw = true;
  if (auto* car = carAnim.Get()) car->SetPosition(p1);
  load_ = engine::Engine::Current().scenes().LoadSceneAsync(GameBoot::kNormalScene);
  load_->allowSceneActivation = false;
  // The tween starts from the fill the image already has and still takes the whole timeLoading:
  // from 0.2 with 5 seconds, the remaining 0.8 is spread over all 5.
  const float from = imgLoading ? imgLoading->fillAmount() : 0.f;
  engine::Tweens::Float(
      this, from, 1.f, timeLoading,
      [this](float fill) { LoadingProgress::Show(imgLoading.Get(), percentLoaded.Get(), carAnim.Get(), p1, p2, fill); })
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        // The bar's length is fixed: the real progress is never shown.
        if (load_) load_->allowSceneActivation = true;
      });
}

void LoadingManager::LoadAppOpen() {
  // The callback holds a Ref instead of a bare this, because the answer may come after this object
  // is destroyed; Get() is then null and the answer is dropped.
  engine::Ref<LoadingManager> self(this);
  engine::Engine::Current().System<sdk::AdsNetwork>().InitializeAdNetwork(
      [self](const std::vector<sdk::AdapterStatus>&) {
        LoadingManager* manager = self.Get();
        // A repeated answer ends here, so the listener is added only once.
        if (!manager || manager->listening_) return;
        manager->appOpenAdManager->LoadAd();
        engine::Engine::Current().System<sdk::AdsNetwork>().AddListener(manager);
        manager->listening_ = true;
      });
}

void LoadingManager::OnAppStateChanged(bool foreground) {
  engine::Debug::Log("App State is {}", foreground ? "Foreground" : "Background");
  if (foreground && appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
}
