/*
 * Sorts SDL events into engine input, some at once and some by way of stored state. HandleEvent
 * passes keys, text and pointer presses on as they come, while mouse drags, the controller stick
 * and held steering keys are only remembered until UpdateJoystick picks one of them and writes the
 * joystick. Button focus is looked up again in the reachable list at each use, so the list given
 * to SetReachable has to outlive those uses. SetView must be current before pointer events arrive,
 * since positions and the drag radius depend on it.
 */
#include "app/desktop/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/UiView.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UIInputField.h"

namespace desktop {
namespace {

using engine::KeyCode;
using engine::Vector2;

constexpr const char* kShootingStick = "Shooting";

// Letters, digits and function keys map by offset, so both enumerations must number them
// consecutively: SDLK_c is two past SDLK_a and becomes KeyCode::A + 2. Anything unmatched gives
// None, which OnKey drops.
KeyCode MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return KeyCode::Minus;
    default:
      return KeyCode::None;
  }
}

Vector2 Centre(const PixelRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

InputRouter::InputRouter(engine::Engine& engine, AdOverlay& ads) : engine_(engine), ads_(ads) {
  engine_.System<engine::InputSystem>().RegisterJoystick(kShootingStick);
  // Presses on buttons, sliders and fields are the engine UI's to route.
  engine_.System<engine::UIEventSystem>();
}

InputRouter::~InputRouter() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// With fit_.y 20 and a height of 600, window y 120 becomes 500. Nothing is clamped, so a drag
// outside the picture gives coordinates beyond its edges.
Vector2 InputRouter::ToScreen(float x, float y) const {
  // Screen pixels of the picture, origin bottom left, as the engine counts them.
  return {x - fit_.x, static_cast<float>(fit_.height) - (y - fit_.y)};
}

// Window y grows downwards, hence the minus: with a radius of 90, a point 45 pixels above the
// origin gives (0, 0.5). Longer drags keep their direction and are cut to length 1.
Vector2 InputRouter::DragAxes(Vector2 origin, Vector2 point, float radius) {
  if (radius <= 0.f) return {0.f, 0.f};
  Vector2 d{(point.x - origin.x) / radius, -(point.y - origin.y) / radius};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  return len > 1.f ? d / len : d;
}

// Without a valid starting index the direction is ignored. Otherwise the buttons lying that way
// are scored by distance and the lowest score wins; on a tie the earlier one in the list stays.
int InputRouter::NextFocus(const std::vector<ReachableButton>& buttons, int from, float dx, float dy) {
  if (buttons.empty()) return -1;
  if (from < 0 || from >= static_cast<int>(buttons.size())) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(buttons.size()); ++i) {
      const PixelRect& a = buttons[static_cast<size_t>(i)].rect;
      const PixelRect& b = buttons[static_cast<size_t>(best)].rect;
      // Height counts four times as much as sideways distance: a button at (0, 100) scores 100 and
      // beats one at (200, 60), which scores 110.
      if (a.y + a.x * 0.25f < b.y + b.x * 0.25f) best = i;
    }
    return best;
  }
  const Vector2 here = Centre(buttons[static_cast<size_t>(from)].rect);
  // The direction must not be zero, as a zero vector cannot be normalised.
  const Vector2 dir = glm::normalize(Vector2(dx, dy));
  int best = -1;
  float bestScore = 0.f;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (i == from) continue;
    const Vector2 d = Centre(buttons[static_cast<size_t>(i)].rect) - here;
    const float along = glm::dot(d, dir);
    if (along <= 1.f) continue;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Prefer what lies straight ahead; something far to the side must be much nearer.
    if (across > along * 2.f) continue;
    // Sideways distance counts double: 100 ahead and 40 aside scores 180, so a button 150 straight
    // ahead wins with 150.
    const float score = along + across * 2.f;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

const engine::UIButton* InputRouter::focused() const { return focus_.Get(); }

// Sorts indices rather than the buttons, which keep their own order, then cuts them into rows and
// steps one place from where `from` landed.
int InputRouter::TabFocus(const std::vector<ReachableButton>& buttons, int from, bool backwards) {
  const int n = static_cast<int>(buttons.size());
  if (n == 0) return -1;
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  const auto rect = [&](int i) -> const PixelRect& { return buttons[static_cast<size_t>(i)].rect; };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return Centre(rect(a)).y < Centre(rect(b)).y; });
  // Rows: a button whose middle is within half a button's height of the row's first one joins it.
  for (size_t start = 0; start < order.size();) {
    const float rowY = Centre(rect(order[start])).y;
    // Reach is measured from the row's first button, not the previous one, so a gentle staircase
    // does not merge into one row: with middle 100 and height 40, middles up to 120 join.
    const float reach = 0.5f * rect(order[start]).h;
    size_t end = start + 1;
    while (end < order.size() && Centre(rect(order[end])).y - rowY <= reach) ++end;
    std::sort(order.begin() + static_cast<long>(start), order.begin() + static_cast<long>(end),
              [&](int a, int b) { return rect(a).x < rect(b).x; });
    start = end;
  }
  int at = -1;
  for (int k = 0; k < n; ++k)
    if (order[static_cast<size_t>(k)] == from) at = k;
  if (at < 0) return order[backwards ? static_cast<size_t>(n - 1) : 0];
  // Going back adds n - 1 instead of subtracting 1, which keeps the left side of % from going
  // negative: with five buttons, index 0 goes to 4.
  return order[static_cast<size_t>((at + (backwards ? n - 1 : 1)) % n)];
}

// Matches the button itself, not a remembered index, because the reachable list can change between
// frames.
int InputRouter::FocusIndex() const {
  if (!reachable_) return -1;
  const engine::UIButton* f = focus_.Get();
  if (!f) return -1;
  for (size_t i = 0; i < reachable_->size(); ++i)
    if ((*reachable_)[i].button.Get() == f) return static_cast<int>(i);
  return -1;
}

void InputRouter::MoveFocus(float dx, float dy) {
  if (!reachable_) return;
  // With no usable focus the index is -1, so the first D-pad press picks the starting button
  // whatever its direction. At an edge the focus stays put, where ArrowFocus would wrap.
  const int next = NextFocus(*reachable_, FocusIndex(), dx, dy);
  if (next >= 0) focus_ = (*reachable_)[static_cast<size_t>(next)].button;
}

void InputRouter::StepFocus(bool backwards) {
  if (!reachable_) return;
  const int next = TabFocus(*reachable_, FocusIndex(), backwards);
  if (next >= 0) focus_ = (*reachable_)[static_cast<size_t>(next)].button;
}

// Returns true when the key was used up, which tells OnKey neither to steer with it nor to report
// the press. Without a focus on a reachable button the arrows steer as usual.
bool InputRouter::ArrowFocus(int sdlKey) {
  if (!reachable_ || FocusIndex() < 0) return false;
  float dx = 0.f, dy = 0.f;
  switch (sdlKey) {
    case SDLK_UP:
      dy = -1.f;
      break;
    case SDLK_DOWN:
      dy = 1.f;
      break;
    case SDLK_LEFT:
      dx = -1.f;
      break;
    case SDLK_RIGHT:
      dx = 1.f;
      break;
    default:
      return false;
  }
  const int next = NextFocus(*reachable_, FocusIndex(), dx, dy);
  if (next >= 0)
    focus_ = (*reachable_)[static_cast<size_t>(next)].button;
  else
    StepFocus(dx < 0.f || dy < 0.f);  // past the edge: on round in reading order
  return true;
}

void InputRouter::PressFocused() {
  // A focus that has dropped off the reachable list is cleared instead of clicked, so a button no
  // longer offered is not pressed.
  if (FocusIndex() < 0) {
    focus_.Reset();
    return;
  }
  if (engine::UIButton* b = focus_.Get()) b->Click();
}

void InputRouter::HandleEvent(const SDL_Event& e, bool mouseCaptured, bool keyboardCaptured) {
  auto& input = engine_.System<engine::InputSystem>();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // A press that began on the game keeps its motion even over the panel, so a drag does not
      // freeze there.
      if (mouseCaptured && !pointerDownOnGame_) return;
      input.SetPointerPosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      if (dragging_) dragPoint_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT || mouseCaptured) return;
      OnMouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return;
      OnMouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Only presses are withheld; a release still goes through, so a key pressed before the panel
      // took the keyboard does not stay down.
      if (keyboardCaptured && e.type == SDL_KEYDOWN) return;
      OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      return;
    case SDL_TEXTINPUT:
      if (!keyboardCaptured && !ads_.Covering(engine_)) input.AddText(e.text.text);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; the removal and axis events below carry an
      // instance id instead.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        controllers_.push_back(c);
        engine::Debug::Log("game controller connected: {}",
                           SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      if (!gone) return;
      SDL_GameControllerClose(gone);
      std::erase(controllers_, gone);
      // No further axis event will come from the removed controller to centre the stick, so its
      // last deflection would go on steering.
      stick_ = {0.f, 0.f};
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which);
      if (!c) return;
      // Both axes are read again whichever one moved. SDL counts up as negative, so Y is negated:
      // a raw -16384 becomes about 0.5 up.
      stick_ = {SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f,
                -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f};
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    default:
      return;
  }
}

void InputRouter::OnMouseDown(float x, float y) {
  if (ads_.Click(engine_, {x, y})) return;  // the ad (or banner) took it
  if (!fit_.Contains(x, y)) return;
  focus_.Reset();  // the mouse is in charge again
  auto& input = engine_.System<engine::InputSystem>();
  const Vector2 screen = ToScreen(x, y);
  input.PointerDown(screen);
  pointerDownOnGame_ = true;
  // Presses on a control belong to the UI; anywhere else the drag steers the gun.
  if (!engine::UIHitTest::Raycast(engine_, screen).control) {
    dragging_ = true;
    dragOrigin_ = dragPoint_ = {x, y};
  }
  // Keep hearing the mouse when a drag leaves the window, so the release is never lost.
  SDL_CaptureMouse(SDL_TRUE);
}

void InputRouter::OnMouseUp(float x, float y) {
  // Skips a release whose press went to the ad or missed the picture, and one that ReleaseAll has
  // already ended, so PointerDown and PointerUp stay paired.
  if (!pointerDownOnGame_) return;
  pointerDownOnGame_ = false;
  dragging_ = false;
  SDL_CaptureMouse(SDL_FALSE);
  engine_.System<engine::InputSystem>().PointerUp(ToScreen(x, y));
}

void InputRouter::OnKey(int sdlKey, bool down, bool repeat) {
  auto& input = engine_.System<engine::InputSystem>();
  if (ads_.Covering(engine_)) {
    if (down && !repeat && (sdlKey == SDLK_ESCAPE || sdlKey == SDLK_RETURN || sdlKey == SDLK_SPACE))
      ads_.Close(engine_);
    return;
  }
  // Typing into a field must not also steer the gun.
  const bool typing = engine_.System<engine::UIEventSystem>().focusedField() != nullptr;
  if (down && !typing && ArrowFocus(sdlKey)) return;
  switch (sdlKey) {
    case SDLK_w:
    case SDLK_UP:
      // A release clears the flag even while typing, so a key held when a field took the focus
      // does not go on steering.
      keyUp_ = down && !typing;
      break;
    case SDLK_s:
    case SDLK_DOWN:
      keyDown_ = down && !typing;
      break;
    case SDLK_a:
    case SDLK_LEFT:
      keyLeft_ = down && !typing;
      break;
    case SDLK_d:
    case SDLK_RIGHT:
      keyRight_ = down && !typing;
      break;
    case SDLK_TAB:
      if (down) StepFocus((SDL_GetModState() & KMOD_SHIFT) != 0);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down && !repeat && !typing && focus_) PressFocused();
      break;
    default:
      break;
  }
  const KeyCode key = MapKey(sdlKey);
  if (key == KeyCode::None) return;
  if (down) {
    if (!repeat) input.PressKey(key);
  } else {
    input.ReleaseKey(key);
  }
}

void InputRouter::OnControllerButton(int button, bool down) {
  auto& input = engine_.System<engine::InputSystem>();
  if (ads_.Covering(engine_)) {
    if (down && (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B)) ads_.Close(engine_);
    return;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      if (down) MoveFocus(0.f, -1.f);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      if (down) MoveFocus(0.f, 1.f);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      if (down) MoveFocus(-1.f, 0.f);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      if (down) MoveFocus(1.f, 0.f);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (down) PressFocused();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down)
        input.PressKey(engine::kBackKey);
      else
        input.ReleaseKey(engine::kBackKey);
      break;
    default:
      break;
  }
}

// The sources are ranked, not mixed: a drag beats the controller stick, which beats the keys. The
// stick is released once when the last source stops, not on every idle frame.
void InputRouter::UpdateJoystick() {
  engine::Joystick& stick = engine_.System<engine::InputSystem>().RegisterJoystick(kShootingStick);
  Vector2 axes{0.f};
  bool touched = false;
  if (dragging_) {
    axes = DragAxes(dragOrigin_, dragPoint_, dragRadiusPixels());
    touched = true;
  } else if (glm::length(stick_) > kStickDeadZone) {
    // Past the dead zone the deflection is used without rescaling, so it starts at about 0.2
    // rather than 0.
    axes = stick_;
    touched = true;
  } else if (keyUp_ || keyDown_ || keyLeft_ || keyRight_) {
    axes = {(keyRight_ ? 1.f : 0.f) - (keyLeft_ ? 1.f : 0.f), (keyUp_ ? 1.f : 0.f) - (keyDown_ ? 1.f : 0.f)};
    touched = axes != Vector2(0.f);
  }
  if (touched) {
    stick.SetAxes(axes.x, axes.y);
    stick.SetTouched(true);
    drivingStick_ = true;
  } else if (drivingStick_) {
    stick.Release();
    drivingStick_ = false;
  }
}

// The stored state is cleared before the final UpdateJoystick, which then finds no source and
// releases the stick at once if it was being driven.
void InputRouter::ReleaseAll() {
  auto& input = engine_.System<engine::InputSystem>();
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) input.ReleaseKey(static_cast<KeyCode>(k));
  if (pointerDownOnGame_) input.PointerUp(input.pointerPosition());
  pointerDownOnGame_ = false;
  dragging_ = false;
  keyUp_ = keyDown_ = keyLeft_ = keyRight_ = false;
  stick_ = {0.f, 0.f};
  UpdateJoystick();
}

void InputRouter::Rumble(int milliseconds) {
  // Negative times count as 0, which passes zero strengths and so stops the motors. Otherwise the
  // low-frequency motor gets 0x6000 of 0xFFFF and the high-frequency one 0xA000, roughly 38% and
  // 63%.
  const Uint32 ms = static_cast<Uint32>(std::max(0, milliseconds));
  for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, ms ? 0x6000 : 0, ms ? 0xA000 : 0, ms);
}

}  // namespace desktop
