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

  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  // Lays out the marked parts of a tree: a subtree marked changed (or all, when `redo`) widget by
  // widget, elsewhere only the widgets marked unsettled; the rest is left as it is, every widget
  // there being in agreement already.
  static void SyncTree(Transform* t, const Rect* parentRect, bool redo);
  // What a canvas's layout depends on beyond its tree.
  struct CanvasShape {
    bool laidOut = false;
    bool root = false;
    int mode = 0;
    float scale = 0.f;
    float width = 0.f;
    float height = 0.f;
    bool operator==(const CanvasShape&) const = default;
  };
  static CanvasShape ShapeOf(const Canvas& canvas);
  std::vector<Canvas*> canvases_;
  std::vector<CanvasShape> shapes_;  // beside canvases_: each one as last laid out
  std::vector<Transform*> laidOutRoots_;
  std::vector<char> redoCanvases_;  // beside canvases_, for one pass
};

}  // namespace engine
