#pragma once
// A value between a minimum and a maximum (loading bars, volume). Setting the value clamps it
// (and rounds it for whole numbers), moves the fill and handle rectangles, and tells the
// listeners when it changed. The pointer drags it through UIEventSystem when interactable.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UISlider : public Behaviour {
 public:
  UIEvent<float> onValueChanged;
  bool interactable = true;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // anchored to cover the filled part of its parent
  Ref<RectTransform> handleRect;  // anchored at the value along its parent

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The value is clamped into the new range at once (and listeners told if it moved).
  void SetRange(float minValue, float maxValue);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool IsInteractable() const;
  // Sets the value from a screen point over the slider's rectangle, as a drag does.
  bool SetValueFromScreenPoint(Vector2 screenPoint);

 protected:
  void OnAttached() override;
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
};

}  // namespace engine
