/*
 * Turns press and release calls that arrive between frames into held, down and up flags that last
 * a whole frame. Keys and the pointer share one small state machine: Press and Release set the
 * flags, and FrameEnd runs EndFrame to clear edges and carry out postponed releases. The static
 * Input functions at the end forward to the current engine's InputSystem.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

const InputSystem::ButtonState& InputSystem::Slot(KeyCode key) const {
  static const ButtonState none{};
  auto i = static_cast<size_t>(key);
  if (key == KeyCode::None || i >= keys_.size()) return none;
  return keys_[i];
}

void InputSystem::Press(ButtonState& s) {
  if (s.held && !s.releasePending) return;
  s.releasePending = false;
  if (s.held) return;  // released and pressed again before the frame: still one press
  s.held = true;
  s.down = true;
}

void InputSystem::Release(ButtonState& s) {
  // A release with no press behind it, or a second one while the first still waits, changes
  // nothing.
  if (!s.held || s.releasePending) return;
  if (s.down) {
    s.releasePending = true;  // let this frame see the press
    return;
  }
  s.held = false;
  s.up = true;
}

// For a tap within one frame, Press and Release leave held, down and releasePending set; this call
// turns them into up alone, and the next call clears up.
void InputSystem::EndFrame(ButtonState& s) {
  s.down = false;
  s.up = false;
  if (s.releasePending) {
    s.releasePending = false;
    s.held = false;
    s.up = true;
  }
}

void InputSystem::PressKey(KeyCode key) {
  auto i = static_cast<size_t>(key);
  if (key != KeyCode::None && i < keys_.size()) {
    Press(keys_[i]);
    keysMoving_ = true;
  }
}

void InputSystem::ReleaseKey(KeyCode key) {
  auto i = static_cast<size_t>(key);
  if (key != KeyCode::None && i < keys_.size()) {
    Release(keys_[i]);
    keysMoving_ = true;
  }
}

void InputSystem::SetPointerPosition(Vector2 position) { pointer_.position = position; }

void InputSystem::PointerDown(Vector2 position) {
  // Must come before Press sets held. Going from (10, 10) to a touch at (200, 50) gives delta (0,
  // 0), not (190, 40).
  if (!pointer_.state.held) pointer_.previousPosition = position;  // a new touch has no delta
  pointer_.position = position;
  Press(pointer_.state);
}

void InputSystem::PointerUp(Vector2 position) {
  pointer_.position = position;
  Release(pointer_.state);
}

Touch InputSystem::GetTouch(int index) const {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = pointer_.position;
  t.deltaPosition = pointerDelta();
  // Down is tested first, since a release and a new press in one frame leave both edges set; that
  // touch reads as Began.
  if (pointer_.state.down)
    t.phase = TouchPhase::Began;
  else if (pointer_.state.up)
    t.phase = TouchPhase::Ended;
  else
    t.phase = t.deltaPosition == Vector2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
  return t;
}

void InputSystem::FrameEnd() {
  if (keysMoving_) {
    // Edges last a frame: the keys stay looked at until every press and release has run out.
    keysMoving_ = false;
    for (ButtonState& s : keys_) {
      EndFrame(s);
      // After EndFrame only up can remain, so a tap needs a second pass before the scan stops. A
      // key merely held needs none.
      keysMoving_ = keysMoving_ || s.down || s.up || s.releasePending;
    }
  }
  EndFrame(pointer_.state);
  // Moved only here, so several moves within a frame add up to one delta.
  pointer_.previousPosition = pointer_.position;
  text_.clear();
}

Joystick& InputSystem::RegisterJoystick(std::string_view name) {
  if (Joystick* j = GetJoystick(name)) return *j;
  return joysticks_.emplace_back(std::string(name));
}

Joystick* InputSystem::GetJoystick(std::string_view name) {
  for (Joystick& j : joysticks_)
    if (j.name() == name) return &j;
  return nullptr;
}

InputSystem& Input::system() { return Engine::Current().System<InputSystem>(); }
bool Input::GetKey(KeyCode key) { return system().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
Vector2 Input::pointerPosition() { return system().pointerPosition(); }
bool Input::GetPointer() { return system().GetPointer(); }
bool Input::GetPointerDown() { return system().GetPointerDown(); }
bool Input::GetPointerUp() { return system().GetPointerUp(); }
int Input::touchCount() { return system().touchCount(); }
Touch Input::GetTouch(int index) { return system().GetTouch(index); }
// This refers to the live buffer, which FrameEnd empties; copy the text to keep it longer.
const std::string& Input::inputString() { return system().inputString(); }
Joystick* Input::GetJoystick(std::string_view name) { return system().GetJoystick(name); }
Joystick& Input::RegisterJoystick(std::string_view name) { return system().RegisterJoystick(name); }

}  // namespace engine
