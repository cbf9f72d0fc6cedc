#pragma once
// Which widget a screen point lands on, for front ends routing a press and for the bot. The
// top-most object (reverse draw order, UIDrawOrder) that is a raycast target under the point
// takes the press: an active, enabled graphic with raycastTarget, or any enabled button, slider
// or input field (so a bare button is pressable), outside canvas groups that let raycasts
// through. The press goes to the nearest enabled button, slider or input field on that object or
// above it; when that control is not interactable the press is swallowed, it never falls through
// to what lies below.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Engine;
class GameObject;
class UIButton;
class UIInputField;
class UISlider;

struct UIHit {
  GameObject* target = nullptr;  // what the point landed on; null when it missed the UI
  Behaviour* control = nullptr;  // the control that handles it, interactable or not
  UIButton* button = nullptr;    // set only when interactable
  UISlider* slider = nullptr;
  UIInputField* inputField = nullptr;
};

class UIHitTest {
 public:
  static UIHit Raycast(Engine& engine, Vector2 screenPoint);
  // The interactable button a press at the point would click, or null.
  static UIButton* ButtonAt(Engine& engine, Vector2 screenPoint);
  // The point lands on the UI (so it should not also steer the world, e.g. the joystick).
  static bool IsOverUI(Engine& engine, Vector2 screenPoint) { return Raycast(engine, screenPoint).target; }
  // Every button a person could press now: a press at the centre of its rectangle clicks it (so
  // hidden, inert and covered buttons are left out). In draw order; for bots choosing a button.
  static void CollectPressableButtons(Engine& engine, std::vector<UIButton*>& out);
};

}  // namespace engine
