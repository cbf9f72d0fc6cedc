#pragma once
// Tween shortcuts for widgets and sprites, on the tween library's To<T>. Each tween's target is
// the widget it changes, so killing tweens by that widget stops it (and it dies with the widget).
// Fades change only the alpha and keep the colour; a fill tween moves the image's fill amount;
// an anchored move moves the rectangle's anchored position. A null widget gives a handle that
// does nothing.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class SpriteRenderer;
class TextLabel;
class UIGraphic;
class UIImage;

struct UITweens {
  static Tween Fade(UIGraphic* graphic, float endAlpha, float duration);
  static Tween Fade(SpriteRenderer* sprite, float endAlpha, float duration);
  static Tween Fade(TextLabel* label, float endAlpha, float duration);
  static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
  static Tween ColorTo(UIGraphic* graphic, const Color& end, float duration);
  static Tween ColorTo(SpriteRenderer* sprite, const Color& end, float duration);
  static Tween FillAmount(UIImage* image, float end, float duration);
  static Tween AnchorPos(RectTransform* rect, const Vector2& end, float duration);
  static Tween AnchorPosX(RectTransform* rect, float end, float duration);
  static Tween AnchorPosY(RectTransform* rect, float end, float duration);
  static Tween SizeDelta(RectTransform* rect, const Vector2& end, float duration);
};

}  // namespace engine
