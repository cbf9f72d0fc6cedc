/*
 * Keeps the renderer and camera lists and sorts the visible renderers for drawing. Each renderer
 * remembers its index, so removal just nulls that entry, and Compact closes the holes before the
 * whole list is handed out. CollectVisible skips holes instead of closing them.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderWorld::Add(Renderer* renderer) {
  renderer->worldSlot_ = renderers_.size();
  renderers_.push_back(renderer);
}

void RenderWorld::Remove(Renderer* renderer) {
  size_t i = renderer->worldSlot_;
  // A second removal finds null or another renderer in the slot and does nothing, so holes_ is not
  // counted twice.
  if (i >= renderers_.size() || renderers_[i] != renderer) return;
  renderers_[i] = nullptr;
  ++holes_;
}

void RenderWorld::Compact() const {
  if (holes_ == 0) return;
  std::erase(renderers_, nullptr);
  // Later entries have moved down, so their slots must follow: [A, null, C] becomes [A, C] and C
  // goes from slot 2 to 1. With a stale slot, Remove would miss C.
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->worldSlot_ = i;
  holes_ = 0;
}

void RenderWorld::Remove(Camera* camera) { std::erase(cameras_, camera); }

void RenderWorld::CollectVisible(std::vector<Renderer*>& out, const Camera* camera) const {
  out.clear();
  for (Renderer* r : renderers_)
    if (r && r->isVisible()) out.push_back(r);
  if (!camera) {
    std::stable_sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
      return a->sortingOrder < b->sortingOrder;
    });
    return;
  }
  // World positions walk the parent chain: take each renderer's depth once, not per comparison.
  const Vector3 eye = camera->transform()->position();
  const Vector3 forward = camera->transform()->forward();
  sortScratch_.clear();
  for (Renderer* r : out) sortScratch_.push_back({glm::dot(r->transform()->position() - eye, forward), r});
  std::stable_sort(sortScratch_.begin(), sortScratch_.end(), [](const DepthKey& a, const DepthKey& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer)
      return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    // Depth is measured along the camera's forward axis, not as straight-line distance. Equal
    // depths keep creation order because the sort is stable.
    return a.depth > b.depth;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i] = sortScratch_[i].renderer;
}

Camera* RenderWorld::mainCamera() const {
  Camera* fallback = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

}  // namespace engine
