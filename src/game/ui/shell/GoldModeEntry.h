#pragma once
// The gold-mode door shared by the home and end-of-level screens: free the first time, a
// rewarded advertisement ("Go_mode_2") afterwards; entering stores "First_open_mode2", resets the
// run, selects the gold mode and loads the loading scene. Also sets the button's two markers.

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

class GoldModeEntry {
 public:
  GoldModeEntry() = delete;

  // Shows the button only from the unlock level on; child 0 when gold mode was opened before,
  // child 2 when it was not.
  static void UpdateButton(engine::GameObject* btnMode2);
  // The button's handler. `host` guards the advertisement's late callback.
  static void Request(engine::Behaviour* host);
  static void Enter();
};
