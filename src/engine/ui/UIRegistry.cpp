#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIRegistry::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

void UIRegistry::SyncTree(Transform* t, const Rect* parentRect) {
  // Hidden screens are brought up to date when they are read or shown again.
  if (!t->gameObject()->activeInHierarchy()) return;
  Rect own;
  const Rect* childrensParent = nullptr;  // a child's parent rectangle is only ever its direct parent's
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
    rt->SyncIn(parentRect);
    own = rt->RectIn(parentRect);
    childrensParent = &own;
  }
  for (size_t i = 0; i < t->children().size(); ++i) SyncTree(t->children()[i], childrensParent);
}

void UIRegistry::LateUpdate() {
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    if (!c->isRootCanvas() || c->isBeingDestroyed()) continue;
    // A root canvas may still sit under a plain rectangle.
    Transform* t = c->transform();
    const RectTransform* above = t->parent() ? t->parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!above) {
      SyncTree(t, nullptr);
      continue;
    }
    const Rect parent = above->rect();
    SyncTree(t, &parent);
  }
}

}  // namespace engine
