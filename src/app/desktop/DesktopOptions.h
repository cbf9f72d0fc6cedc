#pragma once
// What `railwarden play` was asked for. Plain data, no SDL, so main.cpp can fill it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace desktop {

// Starts the game on a fresh engine: registers and loads its first scene. Returns false with a
// message when the game cannot start (invalid content); the window then shows that message.
using GameStart = std::function<bool(engine::Engine& engine, std::string& error)>;

struct DesktopOptions {
  std::filesystem::path profileDir;  // empty: the default profile folder
  std::filesystem::path contentDir;
  std::filesystem::path fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  uint64_t seed = 1;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;

  // Screenshot mode: render this many frames (one fixed tick each), save a PNG, exit.
  std::filesystem::path screenshotPath;
  int frames = 0;
  // A moment to photograph ("ability-choice", "boss"): the bot plays until it comes, and the
  // frames count from there. Empty: from the start.
  std::string screenshotAt;

  // Render benchmark: this many frames of the play scene crowded with enemies and bullets,
  // figures printed, then exit.
  int benchFrames = 0;
  // Draw every sprite, mesh and widget as its flat shape, without the art set: what the window
  // drew before it had pictures, the render benchmark's baseline.
  bool flatShapes = false;

  // Empty: load build index 0 when the game registered it, else show that nothing is registered.
  GameStart startGame;
};

}  // namespace desktop
