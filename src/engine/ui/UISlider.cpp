/*
 * Turns a value in a range into anchors for the fill and handle, and a screen point back into a
 * value. Every change of the value goes through Set, which constrains, stores, moves the visuals
 * and then notifies, so listeners find the rectangles already moved.
 */
#include "engine/ui/UISlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UISlider::OnAttached() { RectTransform::Ensure(gameObject()); }

float UISlider::Constrain(float v) const {
  // Not-a-number never equals the stored value, so if kept it would count as a change on every
  // Set.
  if (std::isnan(v)) v = min_;
  // A range may run backwards, such as 10 to 0. The bounds are put in order for the clamp alone;
  // min_ and max_ keep their direction.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void UISlider::SetRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  Set(value_, true);
}

void UISlider::SetValue(float v) { Set(v, true); }
void UISlider::SetValueWithoutNotify(float v) { Set(v, false); }

void UISlider::Set(float v, bool notify) {
  float next = Constrain(v);
  bool changed = next != value_;
  value_ = next;
  // Needed even when the value stays the same, because SetRange can shift its place: 5 is halfway
  // along 0..10 but a quarter along 0..20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float UISlider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0.f;
  return Mathf::InverseLerp(min_, max_, value_);
}

void UISlider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n))); }

bool UISlider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void UISlider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo(0.f), hi(1.f);
    float& a = horizontal ? lo.x : lo.y;
    float& b = horizontal ? hi.x : hi.y;
    // Only one edge moves: at n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (reversed)
      a = 1.f - n;
    else
      b = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Starts from the handle's present anchors so that those across the axis are kept.
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    float at = reversed ? 1.f - n : n;
    if (horizontal) {
      lo.x = hi.x = at;
    } else {
      lo.y = hi.y = at;
    }
    handle->SetAnchors(lo, hi);
  }
}

bool UISlider::SetValueFromScreenPoint(Vector2 p) {
  Vector2 q[4];
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || !rt->GetScreenCorners(q)) return false;
  // Project onto the slider's own axis so rotated sliders work too.
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  Vector2 origin = q[0];
  Vector2 axis = horizontal ? q[3] - q[0] : q[1] - q[0];
  float len2 = glm::dot(axis, axis);
  if (len2 <= 0.f) return false;
  // The squared length makes this a fraction: 50 along an axis of (200, 0) is 10000 / 40000 =
  // 0.25, or 0.75 when reversed.
  float t = Mathf::Clamp01(glm::dot(p - origin, axis) / len2);
  SetNormalizedValue(reversed ? 1.f - t : t);
  return true;
}

}  // namespace engine
