/*
 * Builds two Dear ImGui windows each frame, straight from live game state: a tool panel and a
 * stats overlay. Build consults one flag per window, so either can show alone. Button presses are
 * handled while the panel is being built, and the coin and level figures are read after them, in
 * the same pass. A level entry goes through the static SelectLevel, which needs no panel instance.
 */
#include "app/desktop/DevPanel.h"

#include <imgui.h>

#include "app/desktop/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIInputField.h"
#include "game/data/GameData.h"
#include "game/util/ToolGame.h"

namespace desktop {

// Copies the panel's new state instead of flipping the overlay's own, so the two fall back into
// step after ToggleStats: with only the overlay showing, this opens the panel and leaves the
// overlay up.
void DevPanel::Toggle() {
  open_ = !open_;
  statsOpen_ = open_;
}

void DevPanel::Build(engine::Engine& engine, const FrameStats& stats) {
  if (open_) BuildToolGame(engine);
  if (statsOpen_) BuildStats(engine, stats);
}

void DevPanel::BuildStats(engine::Engine& engine, const FrameStats& stats) {
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  ImGui::SetNextWindowPos(ImVec2(10.f, 10.f), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.6f);
  if (ImGui::Begin("Stats", nullptr, flags)) {
    ImGui::Text("%.1f fps", stats.fps);
    ImGui::Text("tick %.2f ms (%d this frame)", stats.tickMilliseconds, stats.ticksLastFrame);
    ImGui::Text("draw %.2f ms", stats.drawMilliseconds);
    ImGui::Separator();
    ImGui::Text("objects %d", stats.objects);
    ImGui::Text("renderers %d, particles %d", stats.renderers, stats.particles);
    ImGui::Text("triangles %d in %d batches", stats.triangles, stats.submissions);
    ImGui::Text("texts cached %d", stats.cachedTexts);
    ImGui::Separator();
    ImGui::Text("scene %s (%d)", engine.scenes().activeSceneName().c_str(), engine.scenes().activeBuildIndex());
    ImGui::Text("time %.1f s, scale %.2f", engine.time(), engine.timeScale());
    if (stats.droppedSeconds > 0.0) ImGui::Text("real time dropped %.2f s", stats.droppedSeconds);
  }
  // End must follow Begin even when Begin returns false, so it stays outside the if.
  ImGui::End();
}

}  // namespace desktop

namespace desktop {

void DevPanel::BuildToolGame(engine::Engine& /*engine*/) {
  ImGui::SetNextWindowPos(ImVec2(320.f, 10.f), ImGuiCond_FirstUseEver);
  // The window's close box clears open_ but leaves statsOpen_ alone, so the overlay stays.
  if (ImGui::Begin("ToolGame", &open_, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    // The buttons act through the play scene's own panel; other scenes have none.
    ToolGame* tool = ToolGame::Find();
    if (!tool) {
      ImGui::TextUnformatted("no ToolGame in this scene (the play scenes have one)");
    } else {
      ImGui::SetNextItemWidth(90.f);
      const bool entered = ImGui::InputText("inputLevel", inputLevel_, sizeof inputLevel_,
                                            ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CharsDecimal);
      ImGui::SameLine();
      // The button comes first in the condition because || would otherwise skip drawing it on the
      // frame Enter is pressed.
      if (ImGui::Button("SelectLevel") || entered) SelectLevel(*tool, inputLevel_);
      if (ImGui::Button("PlusGold")) tool->PlusGold();
      ImGui::SameLine();
      if (ImGui::Button("MinusGold")) tool->MinusGold();
      if (ImGui::Button("PlusCat")) tool->PlusCat();
      ImGui::SameLine();
      if (ImGui::Button("MinusCat")) tool->MinusCat();
      if (ImGui::Button("RemoveAds")) tool->RemoveAds();
      ImGui::Separator();
      ImGui::Text("coins %d, pet coins %d, level %d", GameData::userData.coin, GameData::userData.petCoin,
                  GameData::userData.curentLevelNum);
      // Passed through "%s" so a percent sign in the message is not read as a format.
      if (!tool->message().empty()) ImGui::TextWrapped("%s", tool->message().c_str());
    }
  }
  ImGui::End();
}

bool DevPanel::SelectLevel(ToolGame& tool, const std::string& entry) {
  // Without an input field the entry is dropped, yet the tool's SelectLevel still runs.
  if (tool.inputLevel) tool.inputLevel->SetText(entry);
  return tool.SelectLevel();
}

}  // namespace desktop
