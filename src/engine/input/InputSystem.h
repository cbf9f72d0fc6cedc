#pragma once
// The engine's input state: keys, one pointer (mouse or first finger, also seen as a touch),
// text typed this frame and the virtual joysticks. Front ends and the bot write it between
// frames; game code reads it through `Input`. Edges ("pressed this frame", "released this
// frame") hold for exactly one frame and are cleared at FrameEnd. A press and
// release that both arrive before a frame still count as held for that frame; the release
// is seen in the next one, so a quick tap is never lost to code that polls the held state.

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f};
  Vector2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Stationary;
};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine&) {}
  int Order() const override { return Place(FrameEndOrder::InputEdges); }
  void FrameEnd() override;

  // ---- keys ----
  bool GetKey(KeyCode key) const { return Slot(key).held; }
  bool GetKeyDown(KeyCode key) const { return Slot(key).down; }
  bool GetKeyUp(KeyCode key) const { return Slot(key).up; }
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Press and release, as a bot's tap: held this frame, released in the next.
  void TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
  }

  // ---- pointer (screen pixels, origin bottom-left) ----
  Vector2 pointerPosition() const { return pointer_.position; }
  Vector2 pointerDelta() const { return pointer_.position - pointer_.previousPosition; }
  bool GetPointer() const { return pointer_.state.held; }
  bool GetPointerDown() const { return pointer_.state.down; }
  bool GetPointerUp() const { return pointer_.state.up; }
  void SetPointerPosition(Vector2 position);
  void PointerDown(Vector2 position);
  void PointerUp(Vector2 position);
  // The pointer as a touch: one while it is held or was released this frame.
  int touchCount() const { return pointer_.state.held || pointer_.state.up ? 1 : 0; }
  Touch GetTouch(int index) const;

  // ---- text typed this frame (UTF-8) ----
  void AddText(std::string_view utf8) { text_.append(utf8); }
  const std::string& inputString() const { return text_; }

  // ---- joysticks ----
  // Returns the stick of that name, making it on first use.
  Joystick& RegisterJoystick(std::string_view name);
  // Null when no stick of that name was registered.
  Joystick* GetJoystick(std::string_view name);

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releasePending = false;
  };
  static void Press(ButtonState& s);
  static void Release(ButtonState& s);
  static void EndFrame(ButtonState& s);
  const ButtonState& Slot(KeyCode key) const;

  std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys_{};
  // Some key has an edge or a release to run out at the frame's end (most frames none has).
  bool keysMoving_ = false;
  struct Pointer {
    ButtonState state;
    Vector2 position{0.f};
    Vector2 previousPosition{0.f};
  } pointer_;
  std::string text_;
  std::deque<Joystick> joysticks_;  // deque: handed-out references stay valid
};

// Facade over the current engine's input, for game code.
struct Input {
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static Vector2 pointerPosition();
  static bool GetPointer();
  static bool GetPointerDown();
  static bool GetPointerUp();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::string& inputString();
  static Joystick* GetJoystick(std::string_view name);
  static Joystick& RegisterJoystick(std::string_view name);
  static InputSystem& system();
};

}  // namespace engine
