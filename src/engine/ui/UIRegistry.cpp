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

void UIRegistry::SyncTree(Transform* t, const Rect* parentRect, bool redo) {
  // Hidden screens are brought up to date when they are read or shown again (showing marks them).
  if (!t->gameObject()->activeInHierarchy()) return;
  redo = redo || t->layoutRedo();
  if (!redo && !t->layoutBelow()) return;
  const bool self = redo || t->layoutRevisit();
  // Before the sync, which may mark this widget again for the next pass.
  t->ClearLayoutMarks();
  Rect own;
  const Rect* childrensParent = nullptr;  // a child's parent rectangle is only ever its direct parent's
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
    if (self) rt->SyncIn(parentRect);
    own = rt->RectIn(parentRect);
    childrensParent = &own;
  }
  for (size_t i = 0; i < t->children().size(); ++i) SyncTree(t->children()[i], childrensParent, redo);
}

void UIRegistry::LateUpdate() {
  // Which canvases to lay out and how, before any walk clears a mark: canvases can share a
  // hierarchy root, and a change above a canvas lays out all of it.
  laidOutRoots_.clear();
  redoCanvases_.assign(canvases_.size(), 0);
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    if (c->isBeingDestroyed()) continue;
    const CanvasShape shape = ShapeOf(*c);
    Transform* t = c->transform();
    const Transform* top = t->root();
    const bool reshaped = shape != shapes_[i];
    const bool changed = top->layoutChanged() || reshaped;
    shapes_[i] = shape;
    if (!shape.root || !changed) continue;
    bool redo = reshaped;
    for (const Transform* p = t->parent(); p && !redo; p = p->parent()) redo = p->layoutRedo();
    redoCanvases_[i] = redo ? 2 : 1;
  }
  for (size_t i = 0; i < canvases_.size(); ++i) {
    if (!redoCanvases_[i]) continue;
    Transform* t = canvases_[i]->transform();
    laidOutRoots_.push_back(t->root());
    const bool redo = redoCanvases_[i] == 2;
    // A root canvas may still sit under a plain rectangle.
    const RectTransform* above = t->parent() ? t->parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!above) {
      SyncTree(t, nullptr, redo);
      continue;
    }
    const Rect parent = above->rect();
    SyncTree(t, &parent, redo);
  }
  // What lies above the canvases is never laid out: its marks are spent once read.
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (redoCanvases_[i])
      for (Transform* p = canvases_[i]->transform()->parent(); p; p = p->parent()) p->ClearLayoutMarks();
  for (Transform* top : laidOutRoots_) top->TakeLayoutChanged();
}

}  // namespace engine
