#pragma once
// Routes the engine's pointer and typed text to the UI, for front ends that want the UI to
// behave as a touch screen: a press on a button marks it pressed and a release over the same
// button clicks it (UIButton::Click); a press on a slider drags it; a press on an input field
// focuses it and typed text, Backspace and Return go to it; hover follows the pointer. Created
// by the front end (engine.System<UIEventSystem>()); without it nothing is routed. Reads the
// InputSystem first in PreUpdate, so clicks land before the behaviours' Update.

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class UIButton;
class UIInputField;
class UISlider;

class UIEventSystem : public EngineSystem {
 public:
  explicit UIEventSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return Place(PreUpdateOrder::UIEvents); }
  void PreUpdate() override;

  // The pointer was over the UI this frame (a press there should not also steer the world).
  bool pointerOverUI() const { return pointerOverUI_; }
  UIInputField* focusedField() const { return focused_.Get(); }

 private:
  void SetHovered(UIButton* button);
  void Focus(UIInputField* field);

  Engine& engine_;
  Ref<UIButton> hovered_;
  Ref<UIButton> pressed_;
  Ref<UISlider> dragging_;
  Ref<UIInputField> focused_;
  bool pointerOverUI_ = false;
};

}  // namespace engine
