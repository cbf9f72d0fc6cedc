#include "game/ui/shell/LoadScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/Waits.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/ui/shell/LoadingProgress.h"

namespace {

// The scene manager stops a held load at 0.9: that much counts as loaded.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

std::string LoadScene::RealProgressText(float fraction) {
  // Seven significant digits, as the engine's float text gives them ("55.55556", "100").
  return fmt::format("Loading : {:.7g}%", fraction * 100.f);
}

void LoadScene::Start() {
  LoadingMenu();
  if (auto* car = carAnim.Get()) car->SetPosition(p1);
}

void LoadScene::LoadingMenu() {
  if (auto* slider = progressBar.Get()) slider->gameObject()->SetActive(true);
  engine::StopAllCoroutines(this);
  engine::StartCoroutine(this, isFake ? FakeLoading() : RealLoading());
}

std::shared_ptr<engine::AsyncOperation> LoadScene::LoadNext() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  load_ = scenes.LoadSceneAsync(scenes.activeBuildIndex() + 1);
  load_->allowSceneActivation = false;
  return load_;
}

engine::Routine LoadScene::FakeLoading() {
  std::shared_ptr<engine::AsyncOperation> load = LoadNext();
  float t = 0.f;
  const float duration = fakeDurion;
  for (;;) {
    if (t >= duration) {
      load->allowSceneActivation = true;
      co_return;
    }
    // Full at 90 % of the duration; the rest is the scene's own time to come up.
    const float a = std::clamp(t / duration / 0.9f, 0.f, 1.f);
    if (auto* slider = progressBar.Get()) slider->SetValue(a);
    LoadingProgress::Show(nullptr, percentLoaded.Get(), carAnim.Get(), p1, p2, a);
    t += engine::Time::deltaTime();
    // Once the slider is full (90 % of the duration) a loaded scene may come up; a bar still
    // filling never gives way, so the player always sees it complete.
    if (a >= 1.f && load->progress() >= kLoadedProgress) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}

engine::Routine LoadScene::RealLoading() {
  std::shared_ptr<engine::AsyncOperation> load = LoadNext();
  while (!load->isDone()) {
    const float p = std::clamp(load->progress() / kLoadedProgress, 0.f, 1.f);
    if (auto* label = percentLoaded.Get()) label->text = RealProgressText(p);
    if (auto* slider = progressBar.Get()) slider->SetValue(p);
    if (load->progress() >= kLoadedProgress) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}
