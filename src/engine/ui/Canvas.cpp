/*
 * Works out how many screen pixels a canvas unit takes and, from that, how large the canvas is. A
 * nested canvas takes its scale from the outermost one, found by climbing the parents. Attaching
 * enters the canvas in the engine's UIRegistry, and detaching takes it out through the pointer
 * kept since then.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void Canvas::OnAttached() {
  RectTransform::Ensure(gameObject());
  registry_ = &Engine::Current().System<UIRegistry>();
  registry_->Add(this);
}

void Canvas::OnDetached() {
  if (registry_) registry_->Remove(this);
  registry_ = nullptr;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return rootCanvas()->scaleFactor();
  if (renderMode == CanvasRenderMode::WorldSpace) return 1.f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  ScaleMemo& memo = scaleMemo_;
  const int width = Screen::width();
  const int height = Screen::height();
  // The memo holds while these four inputs stay the same; any new input to the formula must be
  // stored and compared here too, or a stale scale is returned.
  if (memo.width == width && memo.height == height && memo.reference == referenceResolution &&
      memo.match == matchWidthOrHeight)
    return memo.scale;
  const float rw = referenceResolution.x > 0.f ? referenceResolution.x : 1.f;
  const float rh = referenceResolution.y > 0.f ? referenceResolution.y : 1.f;
  const float logW = std::log2(static_cast<float>(width) / rw);
  const float logH = std::log2(static_cast<float>(height) / rh);
  // Blending the logarithms evens out ratios: width doubled, height unchanged and match 0.5 give
  // 2^0.5, about 1.41, not 1.5.
  memo = {width, height, referenceResolution, matchWidthOrHeight, std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight))};
  return memo.scale;
}

Vector2 Canvas::size() const {
  // RectTransform sizes an overlay root by calling size(), so this case must be settled here or
  // the two would call each other without end.
  if (isRootCanvas() && renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  return gameObject()->GetComponent<RectTransform>()->size();
}

bool Canvas::isRootCanvas() const {
  Transform* p = transform()->parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

Camera* Canvas::projectionCamera() const {
  if (Camera* c = worldCamera.Get()) return c;
  return Camera::main();
}

}  // namespace engine
