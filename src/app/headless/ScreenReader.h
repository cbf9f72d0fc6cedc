#pragma once
// What a player sees of the UI at one moment: which screen is current, the advertisement on top
// if any, and every button a press would reach, by its path below the UI root. Reads the view
// manager's current screen and the engine's UI hit test; changes nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
class UIButton;
}  // namespace engine

class UIManager;
class View;

struct PressableButton {
  engine::UIButton* button = nullptr;
  std::string path;  // below the UI root, e.g. "WinMenu/btnNext"
};

struct ScreenSnapshot {
  View* current = nullptr;
  std::string viewName;  // the current screen's object name; empty when none
  bool adVisible = false;
  bool adCanClose = false;
  std::vector<PressableButton> buttons;  // in draw order, as of the last ReadButtons

  // The pressable button at exactly that path, or null.
  engine::UIButton* Find(std::string_view path) const;
  // The first pressable button whose path ends with `suffix` (a whole name: "btnNext"), or null.
  const PressableButton* FindEnding(std::string_view suffix) const;
};

class ScreenReader {
 public:
  explicit ScreenReader(engine::Engine& engine) : engine_(engine) {}
  // The current screen and the advertisement: cheap enough for every frame.
  void ReadScreen(ScreenSnapshot& out);
  // The pressable buttons, which costs a hit test per button: for when the player looks to press.
  void ReadButtons(ScreenSnapshot& out);
  void Read(ScreenSnapshot& out) {
    ReadScreen(out);
    ReadButtons(out);
  }

 private:
  engine::Engine& engine_;
  engine::Ref<UIManager> ui_;
  std::vector<engine::UIButton*> scratch_;
  std::vector<std::string> sparePaths_;  // path buffers of earlier glances, for reuse
};
