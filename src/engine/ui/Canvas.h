#pragma once
// The root of a UI tree. An overlay canvas covers the screen: its size is the screen in
// reference pixels (screen pixels divided by the scale factor) and it is drawn over the world;
// a world-space canvas (health bars over units) is a rectangle placed by its Transform and drawn
// with the world. Canvases with a higher sorting order are drawn over lower ones. A canvas
// nested in another is part of its parent's tree unless it overrides sorting. An overlay root
// canvas places its own Transform (centre of the screen, scale = scale factor), so it belongs
// at the top of a scene or under an object left at the origin.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class UIRegistry;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920.f, 1080.f};
  // 0 matches the width, 1 the height, between them a blend (in log space).
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.f;  // ConstantPixelSize only
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  Ref<Camera> worldCamera;       // world-space canvases; the main camera when empty

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle's size in canvas units.
  Vector2 size() const;
  bool isRootCanvas() const;
  // This canvas when it is a root, else the outermost canvas above it.
  Canvas* rootCanvas() const;
  // A root canvas, or a nested one that overrides sorting: drawn and hit-tested as its own tree.
  bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
  // The camera that projects a world-space canvas; null when there is none.
  Camera* projectionCamera() const;

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  UIRegistry* registry_ = nullptr;
  // The last screen-size scale and what it was worked out from: layout asks many times a frame.
  struct ScaleMemo {
    int width = -1;
    int height = -1;
    Vector2 reference{0.f};
    float match = 0.f;
    float scale = 1.f;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace engine
