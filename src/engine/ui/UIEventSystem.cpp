/*
 * One raycast at the pointer per PreUpdate drives hover, press, slider drag and focus, and typed
 * text then goes to the field left in focus. The widgets in use are kept between frames as Refs
 * and tested for null when fetched again.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UISlider.h"

namespace engine {

void UIEventSystem::SetHovered(UIButton* button) {
  UIButton* old = hovered_.Get();
  if (old == button) return;
  if (old) old->isHovered = false;
  if (button) button->isHovered = true;
  hovered_ = button;
}

void UIEventSystem::Focus(UIInputField* field) {
  UIInputField* old = focused_.Get();
  if (old == field) return;
  if (old) old->DeactivateInputField();
  // A field that refuses activation leaves nothing focused. A press away from any field passes
  // null, which closes the old one.
  focused_ = field && field->ActivateInputField() ? field : nullptr;
}

void UIEventSystem::PreUpdate() {
  InputSystem& in = engine_.System<InputSystem>();
  const Vector2 p = in.pointerPosition();
  const UIHit hit = UIHitTest::Raycast(engine_, p);
  pointerOverUI_ = hit.target != nullptr;
  SetHovered(hit.button);

  if (in.GetPointerDown()) {
    if (UIButton* b = pressed_.Get()) b->isPressed = false;
    pressed_ = hit.button;
    if (hit.button) hit.button->isPressed = true;
    dragging_ = hit.slider;
    if (hit.slider) hit.slider->SetValueFromScreenPoint(p);
    Focus(hit.inputField);
  } else if (in.GetPointer()) {
    if (UISlider* s = dragging_.Get(); s && s->isActiveAndEnabled() && s->IsInteractable())
      s->SetValueFromScreenPoint(p);
  }

  // Tested apart from the press above, so a press and release within one frame still click:
  // pressed_ was just set to hit.button.
  if (in.GetPointerUp()) {
    UIButton* b = pressed_.Get();
    pressed_.Reset();
    dragging_.Reset();
    if (b) {
      // Unmarked before Click, because a listener may destroy the button.
      b->isPressed = false;
      if (hit.button == b) b->Click();
    }
  }

  UIInputField* field = focused_.Get();
  if (field && !field->isFocused()) {  // closed by code or by its object going away
    focused_.Reset();
    field = nullptr;
  }
  if (field) {
    if (!in.inputString().empty()) field->AppendText(in.inputString());
    if (in.GetKeyDown(KeyCode::Backspace)) field->Backspace();
    if (in.GetKeyDown(KeyCode::Return)) {
      field->Submit();
      focused_.Reset();
    }
  }
}

}  // namespace engine
