/*
 * Decides whether a button may be clicked and which tint it shows, from its own flags and the
 * canvas groups over it.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void UIButton::OnAttached() { RectTransform::Ensure(gameObject()); }

void UIButton::OnDisable() {
  isHovered = false;
  isPressed = false;
}

bool UIButton::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

bool UIButton::Click() {
  if (!isActiveAndEnabled() || !IsInteractable() || !CanvasGroup::AllowsRaycasts(gameObject())) return false;
  onClick.Invoke();
  return true;
}

UIGraphic* UIButton::graphic() const {
  if (UIGraphic* g = targetGraphic.Get()) return g;
  return gameObject()->GetComponent<UIGraphic>();
}

Color UIButton::CurrentTint() const {
  // The order of the tests ranks the states: a pressed button under the pointer shows
  // pressedColor, and one that is not interactable shows disabledColor whatever its flags.
  if (!IsInteractable()) return colors.disabledColor;
  if (isPressed) return colors.pressedColor;
  if (isHovered) return colors.highlightedColor;
  return colors.normalColor;
}

}  // namespace engine
