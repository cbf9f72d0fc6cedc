#pragma once
// The developer tools drawn with Dear ImGui: the `ToolGame` panel (a level number to jump to,
// coin and pet-coin changes, ads off) and a stats overlay (frame rate, objects, tick and draw
// cost). F1 toggles both; F3 the overlay alone. The panel's buttons act through the game's own
// ToolGame operations, so it changes exactly what the in-game tool box would.

#include <string>

namespace engine {
class Engine;
}
class ToolGame;

namespace desktop {

struct FrameStats;

class DevPanel {
 public:
  void Toggle();
  void ToggleStats() { statsOpen_ = !statsOpen_; }
  bool open() const { return open_; }
  bool statsOpen() const { return statsOpen_; }

  // Builds this frame's ImGui windows; call between ImGui::NewFrame and ImGui::Render.
  void Build(engine::Engine& engine, const FrameStats& stats);

  // What the panel's SelectLevel does: the typed entry goes into the game panel's inputLevel,
  // then its SelectLevel runs; returns its result.
  static bool SelectLevel(ToolGame& tool, const std::string& entry);

 private:
  void BuildToolGame(engine::Engine& engine);
  void BuildStats(engine::Engine& engine, const FrameStats& stats);

  bool open_ = false;
  bool statsOpen_ = false;
  char inputLevel_[16] = "";
};

}  // namespace desktop
