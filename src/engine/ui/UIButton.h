#pragma once
// A clickable control. Its onClick listeners run when it is clicked: by the pointer (through
// UIEventSystem) or by Click() from the bot or tests, which behave the same: nothing happens
// unless the button is active and enabled, interactable, and no canvas group above it makes it
// inert or lets the pointer pass through it. The hover and pressed flags are for the front end,
// which tints the target graphic with CurrentTint().

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIGraphic;

struct ColorBlock {
  Color normalColor = Colors::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class UIButton : public Behaviour {
 public:
  UIEvent<> onClick;
  bool interactable = true;
  ColorBlock colors;
  // Tinted by the state; the graphic on this object when empty.
  Ref<UIGraphic> targetGraphic;

  // Written by the pointer router, read by renderers.
  bool isHovered = false;
  bool isPressed = false;

  // interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // Runs the listeners when a pointer click would; returns whether it did.
  bool Click();
  Color CurrentTint() const;
  UIGraphic* graphic() const;

 protected:
  void OnAttached() override;
  void OnDisable() override;
};

}  // namespace engine
