/*
 * Combines a graphic's own colour with the fading of its canvas groups and looks up its rectangle
 * and canvas on demand.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIGraphic::OnAttached() { RectTransform::Ensure(gameObject()); }

RectTransform* UIGraphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* UIGraphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float UIGraphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

Color UIGraphic::DrawColor() const {
  // Changes a copy, so group alpha never accumulates in color: 0.5 under 0.5 draws at 0.25 each
  // time.
  Color c = color;
  c.a = EffectiveAlpha();
  return c;
}

}  // namespace engine
