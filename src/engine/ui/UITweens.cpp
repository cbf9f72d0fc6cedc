/*
 * Each shortcut hands Tweens::To a getter, a setter and an end value for one property of one
 * widget. The lambdas hold the widget as a raw pointer, which is why the same pointer is also
 * passed as the tween's target: the tween has to end with the widget.
 */
#include "engine/ui/UITweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {

// Alpha of anything with a `color` member.
template <class W>
Tween FadeColor(W* w, float endAlpha, float duration) {
  if (!w) return {};
  // Alpha is written in place, so a change made to red, green or blue while the fade runs is kept.
  return Tweens::To<float>(
      w, [w] { return w->color.a; }, [w](float a) { w->color.a = a; }, endAlpha, duration);
}

template <class W>
Tween ColorOf(W* w, const Color& end, float duration) {
  if (!w) return {};
  // All four channels are written, alpha included, so a fade running on the same widget competes
  // with this tween and the later write in a frame wins.
  return Tweens::To<Color>(
      w, [w] { return w->color; }, [w](Color c) { w->color = c; }, end, duration);
}

}  // namespace

Tween UITweens::Fade(UIGraphic* graphic, float endAlpha, float duration) {
  return FadeColor(graphic, endAlpha, duration);
}
Tween UITweens::Fade(SpriteRenderer* sprite, float endAlpha, float duration) {
  return FadeColor(sprite, endAlpha, duration);
}
Tween UITweens::Fade(TextLabel* label, float endAlpha, float duration) { return FadeColor(label, endAlpha, duration); }

Tween UITweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
  if (!group) return {};
  // A group has a plain `alpha` and no `color`, so FadeColor cannot serve it.
  return Tweens::To<float>(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

Tween UITweens::ColorTo(UIGraphic* graphic, const Color& end, float duration) {
  return ColorOf(graphic, end, duration);
}
Tween UITweens::ColorTo(SpriteRenderer* sprite, const Color& end, float duration) {
  return ColorOf(sprite, end, duration);
}

Tween UITweens::FillAmount(UIImage* image, float end, float duration) {
  if (!image) return {};
  // Writing through SetFillAmount clamps each step: an easing that overshoots to 1.1 still shows a
  // full image.
  return Tweens::To<float>(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end, duration);
}

Tween UITweens::AnchorPos(RectTransform* rect, const Vector2& end, float duration) {
  if (!rect) return {};
  return Tweens::To<Vector2>(
      rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end,
      duration);
}

Tween UITweens::AnchorPosX(RectTransform* rect, float end, float duration) {
  if (!rect) return {};
  return Tweens::To<float>(
      rect, [rect] { return rect->anchoredPosition().x; },
      [rect](float x) {
        // Y is read afresh at each step, not captured at the start, so something else can move it
        // meanwhile. If y goes from 0 to 40 halfway through, the next step writes {x, 40}.
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
      },
      end, duration);
}

Tween UITweens::AnchorPosY(RectTransform* rect, float end, float duration) {
  if (!rect) return {};
  return Tweens::To<float>(
      rect, [rect] { return rect->anchoredPosition().y; },
      [rect](float y) {
        // Keeps the current x in the same way, so AnchorPosX and AnchorPosY can run together on
        // one rectangle; AnchorPos writes both axes and would overwrite either.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
      },
      end, duration);
}

Tween UITweens::SizeDelta(RectTransform* rect, const Vector2& end, float duration) {
  if (!rect) return {};
  return Tweens::To<Vector2>(
      rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 v) { rect->SetSizeDelta(v); }, end, duration);
}

}  // namespace engine
