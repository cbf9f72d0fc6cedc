#pragma once
// The engine's canvases in creation order, and the once-a-frame layout pass that brings every
// active widget's Transform and RectTransform into agreement after the frame's tweens and
// scripts (last in LateUpdate), before the front end draws. Canvases add and remove themselves.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Canvas;
class Engine;
struct Rect;
class Transform;

class UIRegistry : public EngineSystem {
 public:
  explicit UIRegistry(Engine&) {}
  int Order() const override { return Place(LateUpdateOrder::UILayout); }
  void LateUpdate() override;

  void Add(Canvas* canvas) { canvases_.push_back(canvas); }
  void Remove(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  static void SyncTree(Transform* t, const Rect* parentRect);
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
