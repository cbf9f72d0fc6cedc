#pragma once
// Owner of the play scene's screens: exactly one View is current, openings can be remembered on
// a history stack for GoBack, and the back key closes the shop, daily calendar, settings, pause
// and notice screens. Also owns the notice overlay, the hit flash and the developer panel, and
// starts the run once the UI is up (GameManager::InitGame). Posts nothing; the overlay posts
// CHANGE_COIN.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/shell/RewardType.h"
#include "game/ui/shell/View.h"
#include "game/util/AbstractSingleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameManager;
class Mode2Controler;
class PopUpNoticeNew;

class UIManager : public AbstractSingleton<UIManager> {
 public:
  engine::Ref<engine::Transform> m_Root;  // this object when empty
  std::vector<engine::Ref<View>> m_Views;
  engine::Ref<View> m_CurrentView;
  std::vector<engine::Ref<View>> m_History;  // back() is the top
  engine::Ref<engine::GameObject> splashBg;
  engine::Ref<engine::GameObject> takeDameSplash;
  engine::Ref<engine::GameObject> toolBox;
  engine::Ref<PopUpNoticeNew> popUpNoticeNew;
  engine::Ref<GameManager> gameManager;        // GameManager::Instance() when empty
  engine::Ref<Mode2Controler> mode2Controler;  // the gold run of a gold play scene

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show(View* view, bool keepInHistory, bool useSplashScreen);
  template <class T>
  void Show(bool keepInHistory = true, bool useSplashScreen = false) {
    if (T* view = GetView<T>()) Show(view, keepInHistory, useSplashScreen);
  }
  // The first screen of type T (or derived from it) under the root, or null.
  template <class T>
  T* GetView() const {
    for (const engine::Ref<View>& v : m_Views)
      if (T* t = dynamic_cast<T*>(v.Get())) return t;
    return nullptr;
  }
  // The current screen when it is a T, else null: how openers reach the screen they just showed.
  template <class T>
  T* CurrentView() const {
    return dynamic_cast<T*>(m_CurrentView.Get());
  }
  // Shows a screen without making it current or touching the history.
  void ShowBg(View* bg);
  template <class T>
  void ShowBg() {
    if (T* view = GetView<T>()) ShowBg(view);
  }
  void GoBack();
  // The back key acts again only once it has been let go (a key that opened a screen must not
  // close it on the next frame).
  void HoldBackKeyUntilReleased() { backKeyHeldOver_ = true; }
  void ClearHistoryBtn();
  // Collects the screens under the root (inactive ones included) when that has not been done.
  void CollectViews();
  void Init();
  void ShowPopUpNotice(const std::string& contain);
  void ShowPopUpReward(RewardType rewardType);
  // Real-time seconds; a flash already showing keeps its own timer.
  void ShowTakeDameSplash(float time);
  void ShowAndHideTool();

  // Whether the back key acts on this platform (the original asked for Android; our desktop and
  // headless builds stand in for the phone).
  static bool BackKeyPlatform();

 private:
  bool IsBackKeyScreen(const View* view) const;

  bool backKeyHeldOver_ = false;
};
