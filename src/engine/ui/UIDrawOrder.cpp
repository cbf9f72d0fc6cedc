#include "engine/ui/UIDrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {

void Walk(const Transform* t, const Canvas& owner, std::vector<GameObject*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->isBeingDestroyed()) return;
  if (const Canvas* c = go->GetComponent<Canvas>(); c && c != &owner) {
    if (!c->enabled() || c->overrideSorting) return;
  }
  out.push_back(go);
  for (const Transform* child : t->children()) Walk(child, owner, out);
}

}  // namespace

void UIDrawOrder::CollectCanvases(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  UIRegistry* reg = engine.FindSystem<UIRegistry>();
  if (!reg) return;
  for (Canvas* c : reg->canvases()) {
    if (!c->isActiveAndEnabled() || !c->drawsOnItsOwn()) continue;
    // A nested canvas is only drawn when every canvas above it is enabled too.
    bool shown = true;
    for (Transform* p = c->transform()->parent(); p && shown; p = p->parent())
      if (const Canvas* above = p->gameObject()->GetComponent<Canvas>()) shown = above->enabled();
    if (shown) out.push_back(c);
  }
  const auto drawsBefore = [](const Canvas* a, const Canvas* b) {
    bool aw = a->rootCanvas()->renderMode == CanvasRenderMode::WorldSpace;
    bool bw = b->rootCanvas()->renderMode == CanvasRenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (aw) return false;
    return a->sortingOrder < b->sortingOrder;
  };
  // A stable insertion sort: the order std::stable_sort gives, without the buffer it allocates on
  // every call (this runs each drawn frame and each hit test; there are only a handful of canvases).
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    size_t j = i;
    for (; j > 0 && drawsBefore(moving, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

void UIDrawOrder::CollectObjects(const Canvas& canvas, std::vector<GameObject*>& out) {
  out.clear();
  Walk(canvas.transform(), canvas, out);
}

void UIDrawOrder::CollectGraphics(const Canvas& canvas, std::vector<UIGraphic*>& out) {
  out.clear();
  thread_local std::vector<GameObject*> objects;
  CollectObjects(canvas, objects);
  for (GameObject* go : objects)
    for (auto& c : go->components())
      if (auto* g = ComponentCast<UIGraphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
}

}  // namespace engine
