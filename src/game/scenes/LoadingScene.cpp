/*
 * Runs the loading bar for a fixed time while the play scene loads in the background. Start calls
 * RunLoadingBar, which begins the load and then animates the fill; when the fill ends, the loaded
 * scene may open. The bar follows timeLoading, not the real progress of the load.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/DynamicValue.h"
#include "game/scenes/GameBoot.h"
#include "game/ui/shell/LoadingProgress.h"

int LoadingScene::PlaySceneIndex() {
  if (DynamicValue::selectMode != TypeGameMode::gold) return GameBoot::kNormalScene;
  if (engine::SceneManager::IsRegistered(GameBoot::kGoldScene)) return GameBoot::kGoldScene;
  engine::Debug::LogWarning("the gold play scene is not available; loading the normal play scene");
  return GameBoot::kNormalScene;
}

void LoadingScene::Start() { RunLoadingBar(); }

void LoadingScene::RunLoadingBar() {
  if (auto* car = carAnim.Get()) car->SetPosition(p1);
  load_ = engine::Engine::Current().scenes().LoadSceneAsync(PlaySceneIndex());
  // Without this hold a quick load could open the play scene before the bar is full.
  load_->allowSceneActivation = false;
  const float from = imgLoading ? imgLoading->fillAmount() : 0.f;
  engine::Tweens::Float(this, from, 1.f, timeLoading, [this](float fill) { ShowProgress(fill); })
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (load_) load_->allowSceneActivation = true;
      });
}

void LoadingScene::ShowProgress(float fill) {
  LoadingProgress::Show(imgLoading.Get(), percentLoaded.Get(), carAnim.Get(), p1, p2, fill);
}
