#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIRegistry::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

void UIRegistry::SyncTree(Transform* t) {
  // Hidden screens are brought up to date when they are read or shown again.
  if (!t->gameObject()->activeInHierarchy()) return;
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) rt->Sync();
  for (size_t i = 0; i < t->children().size(); ++i) SyncTree(t->children()[i]);
}

void UIRegistry::LateUpdate() {
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    if (c->isRootCanvas() && !c->isBeingDestroyed()) SyncTree(c->transform());
  }
}

}  // namespace engine
