#pragma once
// Entrance and exit of a panel, on real time so that it plays while the game is frozen: drop in
// from above while fading in, then pop the items of `rootItem` in one by one; slide up and run
// the completion action. Hiding the panel kills its tweens (and a pending completion).

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

class UiAnimation : public engine::Behaviour {
 public:
  float fadeTime = 0.3f;      // seconds
  float itemShowTime = 0.1f;  // seconds between two items
  engine::Ref<engine::Transform> rootItem;
  std::function<void()> completeAnim;

  void OnEnable() override;
  void OnDisable() override;

  void PanelFadeIn();
  void PanelFadeOut(std::function<void()> compleAnim);

 private:
  // Kills this panel's tweens and returns its group and rectangle (added when missing).
  void KillPanelTweens(engine::CanvasGroup*& group, engine::RectTransform*& rect);
  engine::Routine ShowItems();

  bool itemsPending_ = false;  // faded in while still inactive: the items wait for OnEnable
};
