#pragma once
// Base of the UI's visible widgets (images, text): a colour and whether the pointer can hit it.
// A front end draws a graphic with alpha = colour alpha × the canvas groups above it.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class UIGraphic : public Behaviour {
 public:
  Color color = Colors::white;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // color.a × the effective alpha of the canvas groups above.
  float EffectiveAlpha() const;
  // The colour to draw with: color with the effective alpha.
  Color DrawColor() const;

 protected:
  void OnAttached() override;
};

}  // namespace engine
