#pragma once
// The order a front end draws the UI in, back to front, and the order hit tests reverse:
// world-space canvases first (drawn with the world, in creation order), then overlay canvases by
// sorting order (ties in creation order); inside a canvas, depth first with parents before
// children and siblings in sibling order. Inactive objects, disabled canvases and their subtrees
// are skipped; a nested canvas that overrides sorting is left out of its parent's walk and
// listed as a canvas of its own.

#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class UIGraphic;

class UIDrawOrder {
 public:
  static void CollectCanvases(Engine& engine, std::vector<Canvas*>& out);
  // The objects of a canvas's tree, the canvas's own object first.
  static void CollectObjects(const Canvas& canvas, std::vector<GameObject*>& out);
  // Active and enabled graphics of a canvas's tree.
  static void CollectGraphics(const Canvas& canvas, std::vector<UIGraphic*>& out);
};

}  // namespace engine
