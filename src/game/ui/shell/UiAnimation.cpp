/*
 * Plays a panel's entrance and exit with tweens on its CanvasGroup and RectTransform, plus a
 * coroutine that scales up the list items. Both directions first kill running tweens, then set
 * their own starting pose. When the entrance is requested on an inactive panel, itemsPending_
 * carries the item part over to OnEnable.
 */
#include "game/ui/shell/UiAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace {
constexpr float kOffscreenY = 1000.f;  // the panel waits this far above its place
}

// Both references are outputs, filled before the kills, so callers can use them without null
// checks. The transform is killed separately from the rectangle because tweens are looked up by
// target.
void UiAnimation::KillPanelTweens(engine::CanvasGroup*& group, engine::RectTransform*& rect) {
  group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  rect = engine::RectTransform::Ensure(gameObject());
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(rect);
  engine::Tweens::Kill(transform());
}

void UiAnimation::PanelFadeIn() {
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* rect = nullptr;
  KillPanelTweens(group, rect);
  group->alpha = 0.f;
  transform()->SetLocalPosition({0.f, kOffscreenY, 0.f});
  // Entrance runs twice as long as the exit: 0.6 s against 0.3 s with the default fadeTime.
  engine::UITweens::Fade(group, 1.f, 2.f * fadeTime).SetUpdate(true);
  engine::UITweens::AnchorPos(rect, {0.f, 0.f}, 2.f * fadeTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (rootItem) {
    // Ends an item run left from an earlier entrance, so two runs never scale the same items at
    // once.
    engine::StopAllCoroutines(this);
    // A screen fades its panel in from its own OnEnable, before the panel (its child) is active:
    // the items then start from the panel's OnEnable, which comes right after.
    itemsPending_ = !gameObject()->activeInHierarchy();
    if (!itemsPending_) engine::StartCoroutine(this, ShowItems());
  }
}

void UiAnimation::OnEnable() {
  if (!itemsPending_) return;
  // Cleared before starting, so enabling the panel again without a new PanelFadeIn does not replay
  // the items.
  itemsPending_ = false;
  if (rootItem) engine::StartCoroutine(this, ShowItems());
}

engine::Routine UiAnimation::ShowItems() {
  engine::Transform* root = rootItem.Get();
  if (!root) co_return;
  // Every item is shrunk before the first one grows, otherwise later items would stand at full
  // size while waiting their turn.
  for (engine::Transform* item : root->children()) {
    engine::Tweens::Kill(item);
    item->SetLocalScale({0.f, 0.f, 0.f});
  }
  // Pops overlap: with three items and the defaults they start at about 0, 0.1 and 0.2 s and each
  // lasts 0.3 s. The child count is read anew on each pass, since the list can change during the
  // wait.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* item = root->GetChild(i);
    engine::Tweens::Scale(item, 1.f, fadeTime).SetEase(engine::Ease::OutBounce).SetUpdate(true);
    co_await engine::RealSeconds{itemShowTime};
    if (!rootItem) co_return;  // the list went away while we waited
  }
  co_await engine::RealSeconds{itemShowTime};
}

void UiAnimation::PanelFadeOut(std::function<void()> compleAnim) {
  completeAnim = std::move(compleAnim);
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* rect = nullptr;
  KillPanelTweens(group, rect);
  group->alpha = 1.f;
  transform()->SetLocalPosition({0.f, 0.f, 0.f});
  engine::UITweens::AnchorPos(rect, {0.f, kOffscreenY}, fadeTime).SetEase(engine::Ease::InOutQuint).SetUpdate(true);
  // The panel leaves by sliding; this alpha tween only times the completion action.
  engine::UITweens::Fade(group, 1.f, fadeTime).SetUpdate(true).OnComplete([this] {
    // Runs a copy, because the action may call PanelFadeOut and replace completeAnim while it is
    // still executing.
    std::function<void()> action = completeAnim;
    if (action) action();
  });
}

void UiAnimation::OnDisable() {
  itemsPending_ = false;
  // Looks the components up directly instead of using KillPanelTweens, which would add missing
  // ones to a panel that is being hidden.
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) engine::Tweens::Kill(group);
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rect);
  engine::Tweens::Kill(transform());
  if (rootItem)
    for (engine::Transform* item : rootItem->children()) engine::Tweens::Kill(item);
}
