#pragma once
// The first start of the game (scene 0): sets the frame rate, asks for advertising consent once
// per installation ("showGDPR" is stored before the popup shows), then starts the ads SDKs and
// plays the fixed-length start-up bar while the normal play scene loads with activation held
// back. Sets DynamicValue::openDailyRw for the first home screen. Hears the ad network's
// application-state changes from the end of its initialisation on, and shows an app-open ad on
// every return to the foreground; for that its object is kept across scene loads once the
// start-up has run (the bar and popup it points at go with the scene).

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/util/AbstractSingleton.h"
#include "sdk/AdsListener.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Transform;
class UIImage;
class UIText;
}  // namespace engine

class AppOpenAdManager;
class PopupGDPR;

class LoadingManager : public AbstractSingleton<LoadingManager>, public sdk::AdsListener {
 public:
  static constexpr int kTargetFrameRate = 60;

  engine::Ref<engine::UIImage> imgLoading;
  float timeLoading = 5.f;
  engine::Ref<engine::GameObject> loadingBar;
  engine::Ref<engine::Transform> carAnim;
  engine::Ref<engine::UIText> percentLoaded;
  engine::Vector3 p1{0.f};
  engine::Vector3 p2{0.f};
  AppOpenAdManager* appOpenAdManager = nullptr;
  engine::Ref<PopupGDPR> popupGDPR;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The start-up proper: after the consent popup's answer, or at once on later starts.
  void Init();
  void RunLoadingBar();
  // Starts the ad network; once it is up, loads an app-open ad and listens to app-state changes.
  void LoadAppOpen();
  void OnAppStateChanged(bool foreground) override;

  bool initialized() const { return initialized_; }

 private:
  std::shared_ptr<engine::AsyncOperation> load_;
  bool initialized_ = false;
  bool listening_ = false;
};
