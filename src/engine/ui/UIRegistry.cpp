#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIRegistry::Add(Canvas* canvas) {
  canvases_.push_back(canvas);
  shapes_.emplace_back();
}

void UIRegistry::Remove(Canvas* canvas) {
  for (size_t i = canvases_.size(); i-- > 0;)
    if (canvases_[i] == canvas) {
      canvases_.erase(canvases_.begin() + static_cast<std::ptrdiff_t>(i));
      shapes_.erase(shapes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

UIRegistry::CanvasShape UIRegistry::ShapeOf(const Canvas& canvas) {
  const Vector2 size = canvas.size();
  return {true, canvas.isRootCanvas(), static_cast<int>(canvas.renderMode), canvas.scaleFactor(), size.x, size.y};
}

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
  // Flags are taken after the walk: canvases can share a hierarchy root.
  laidOutRoots_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    if (c->isBeingDestroyed()) continue;
    const CanvasShape shape = ShapeOf(*c);
    Transform* t = c->transform();
    const Transform* top = t->root();
    const bool changed = top->layoutChanged() || shape != shapes_[i];
    shapes_[i] = shape;
    if (!shape.root || !changed) continue;
    laidOutRoots_.push_back(t->root());
    // A root canvas may still sit under a plain rectangle.
    const RectTransform* above = t->parent() ? t->parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!above) {
      SyncTree(t, nullptr);
      continue;
    }
    const Rect parent = above->rect();
    SyncTree(t, &parent);
  }
  for (Transform* top : laidOutRoots_) top->TakeLayoutChanged();
}

}  // namespace engine
