#include "game/ui/shell/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/services/AdManager.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PopUpNotice.h"
#include "game/ui/shell/PopUpNoticeNew.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/util/Extentions.h"

void UIManager::Awake() { AbstractSingleton<UIManager>::Awake(); }

void UIManager::Start() {
  if (isDuplicate()) return;
  CollectViews();
  Init();
  if (toolBox) toolBox->SetActive(false);
  if (popUpNoticeNew) popUpNoticeNew->gameObject()->SetActive(false);
  // The ads facade lives across scenes; its notices reach whichever view manager is up.
  AdManager::showNotice = [](const std::string& contain) {
    if (UIManager* ui = s_Instance.Get())
      ui->ShowPopUpNotice(contain);
    else
      engine::Debug::Log("Notice: {}", contain);
  };
  if (m_Views.empty()) {
    // Made on demand by a caller (no screens of a scene under it): starting a run from here
    // would restart the one already going.
    engine::Debug::LogWarning("UIManager on {}: no screens under the root; the run is not started from here",
                              gameObject()->name());
    return;
  }
  if (DynamicValue::selectMode != TypeGameMode::normal && mode2Controler) {
    mode2Controler->InitMode2();
    return;
  }
  if (DynamicValue::selectMode != TypeGameMode::normal) {
    // The gold run is started by its own controller; a scene without one (the loader fell back
    // to the normal play scene) plays the normal run rather than leave the player on no screen.
    engine::Debug::LogWarning("UIManager: gold mode selected but this scene has no gold run; starting the normal run");
    DynamicValue::selectMode = TypeGameMode::normal;
  }
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance();
  if (!gm) {
    engine::Debug::LogWarning("UIManager: no GameManager in this scene; the run does not start");
    return;
  }
  gm->InitGame();
}

void UIManager::OnDestroy() {
  if (!isDuplicate()) AdManager::showNotice = nullptr;
}

void UIManager::CollectViews() {
  if (!m_Views.empty()) return;
  engine::Transform* root = m_Root ? m_Root.Get() : transform();
  std::vector<View*> found;
  root->gameObject()->GetComponentsInChildren(found, true);
  m_Views.reserve(found.size());
  for (View* view : found) m_Views.emplace_back(view);
}

void UIManager::Update() {
  // Polled as held, as the original did: a long press keeps stepping back while the current
  // screen is one of the closable ones.
  if (!BackKeyPlatform()) return;
  if (!engine::Input::GetKey(engine::KeyCode::Escape)) {
    backKeyHeldOver_ = false;
    return;
  }
  if (!backKeyHeldOver_ && IsBackKeyScreen(m_CurrentView.Get())) GoBack();
}

bool UIManager::BackKeyPlatform() { return true; }

bool UIManager::IsBackKeyScreen(const View* view) const {
  return dynamic_cast<const ShopMenu*>(view) || dynamic_cast<const DailyRewardMenu*>(view) ||
         dynamic_cast<const SettingMenu*>(view) ||
         dynamic_cast<const PauseMenu*>(view) || dynamic_cast<const PopUpNotice*>(view);
}

void UIManager::Show(View* view, bool keepInHistory, bool useSplashScreen) {
  if (!view) return;
  if (View* current = m_CurrentView.Get()) {
    if (keepInHistory) m_History.emplace_back(current);
    current->Hide();
  }
  if (splashBg) splashBg->SetActive(useSplashScreen);
  // Current before the screen's OnEnable runs, so that what it opens from there stacks on it.
  m_CurrentView = view;
  view->Show();
}

void UIManager::ShowBg(View* bg) {
  if (bg) bg->Show();
}

void UIManager::GoBack() {
  // A remembered screen may have died with its object; skip those.
  while (!m_History.empty()) {
    engine::Ref<View> top = m_History.back();
    m_History.pop_back();
    if (!top) continue;
    Show(top.Get(), false, false);
    if (splashBg) splashBg->SetActive(false);
    return;
  }
}

void UIManager::ClearHistoryBtn() { m_History.clear(); }

void UIManager::Init() {
  for (const engine::Ref<View>& view : m_Views)
    if (view) view->Hide();
  m_History.clear();
}

void UIManager::ShowPopUpNotice(const std::string& contain) {
  if (!popUpNoticeNew) {
    engine::Debug::LogWarning("UIManager: no notice overlay for \"{}\"", contain);
    return;
  }
  popUpNoticeNew->gameObject()->SetActive(true);
  popUpNoticeNew->Init(contain, RewardType::none);
}

void UIManager::ShowPopUpReward(RewardType rewardType) {
  if (!popUpNoticeNew) {
    engine::Debug::LogWarning("UIManager: no notice overlay for reward {}", static_cast<int>(rewardType));
    return;
  }
  popUpNoticeNew->gameObject()->SetActive(true);
  popUpNoticeNew->Init("", rewardType);
}

void UIManager::ShowTakeDameSplash(float time) {
  if (!takeDameSplash || takeDameSplash->activeSelf()) return;
  takeDameSplash->SetActive(true);
  engine::Ref<engine::GameObject> flash = takeDameSplash;
  Extentions::StartDelayActionRealTime(this, time, [flash] {
    if (flash) flash->SetActive(false);
  });
}

void UIManager::ShowAndHideTool() {
  if (toolBox) toolBox->SetActive(!toolBox->activeSelf());
}
