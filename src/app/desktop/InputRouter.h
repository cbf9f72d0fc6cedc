#pragma once
// Turns SDL events into the engine's input: keys (Escape is the back key), the pointer (which
// the engine's UIEventSystem turns into button presses), and the "Shooting" joystick, driven by
// a mouse drag that starts off the UI, a game controller's left stick, or WASD/arrow keys.
// Tab and Shift+Tab step a focus over the buttons on screen in reading order (rows top to bottom,
// each left to right), wrapping; once a button has the focus the arrow keys move it by direction
// (wrapping at the edges) instead of steering; the controller D-pad moves it by direction; A (or
// Return) presses it; B is back. While an advertisement covers the screen every press goes to it instead.

#include <vector>

#include "app/desktop/ViewFit.h"
#include "engine/core/Object.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {
class Engine;
class UIButton;
}  // namespace engine

namespace desktop {

class AdOverlay;
struct ReachableButton;

class InputRouter {
 public:
  InputRouter(engine::Engine& engine, AdOverlay& ads);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // Where the picture is now; pointer positions are relative to it.
  void SetView(const ViewFit& fit) { fit_ = fit; }
  // Buttons the player can reach this frame, top-most last (from the UI drawing).
  void SetReachable(const std::vector<ReachableButton>* reachable) { reachable_ = reachable; }

  // `mouseCaptured`/`keyboardCaptured`: the developer panel wants the event.
  void HandleEvent(const SDL_Event& event, bool mouseCaptured, bool keyboardCaptured);
  // Writes the joystick from whatever drives it; call right before the game ticks.
  void UpdateJoystick();
  // Lets go of everything held (focus lost): nothing stays stuck down.
  void ReleaseAll();
  // Rumbles every connected controller for that long; 0 stops.
  void Rumble(int milliseconds);

  const engine::UIButton* focused() const;
  bool dragging() const { return dragging_; }
  engine::Vector2 dragOrigin() const { return dragOrigin_; }
  engine::Vector2 dragPoint() const { return dragPoint_; }
  float dragRadiusPixels() const { return kDragRadius * fit_.scale; }

  // Stick deflection from a drag, in window pixels: y up, length at most 1.
  static engine::Vector2 DragAxes(engine::Vector2 origin, engine::Vector2 point, float radiusPixels);
  // The button to move focus to from `from` in direction (dx, dy) (window pixels, y down);
  // -1 when none lies that way. With from < 0 the top-left-most button is chosen.
  static int NextFocus(const std::vector<ReachableButton>& buttons, int from, float dx, float dy);
  // The button after (or before) `from` in reading order, wrapping; with from < 0 the first (or
  // the last). -1 when there is none.
  static int TabFocus(const std::vector<ReachableButton>& buttons, int from, bool backwards);

 private:
  static constexpr float kDragRadius = 90.f;  // logical units for a full deflection
  static constexpr float kStickDeadZone = 0.2f;

  engine::Vector2 ToScreen(float windowX, float windowY) const;
  void OnMouseDown(float x, float y);
  void OnMouseUp(float x, float y);
  void OnKey(int sdlKey, bool down, bool repeat);
  void OnControllerButton(int button, bool down);
  void MoveFocus(float dx, float dy);
  void StepFocus(bool backwards);
  // Arrow keys while a button has the focus: by direction, wrapping in reading order at the edge.
  bool ArrowFocus(int sdlKey);
  void PressFocused();
  int FocusIndex() const;

  engine::Engine& engine_;
  AdOverlay& ads_;
  ViewFit fit_;
  const std::vector<ReachableButton>* reachable_ = nullptr;
  std::vector<SDL_GameController*> controllers_;
  engine::Ref<engine::UIButton> focus_;

  bool dragging_ = false;
  engine::Vector2 dragOrigin_{0.f};
  engine::Vector2 dragPoint_{0.f};
  bool pointerDownOnGame_ = false;
  engine::Vector2 stick_{0.f};
  bool keyUp_ = false, keyDown_ = false, keyLeft_ = false, keyRight_ = false;
  bool drivingStick_ = false;
};

}  // namespace desktop
