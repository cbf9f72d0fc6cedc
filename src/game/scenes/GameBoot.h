#pragma once
// Start of the game in an engine: loads and validates the content (refusing to start on invalid
// content), opens the settings store, loads the player record, registers the scenes and their
// prefabs, creates the managers that live for the whole process (ads facade, analytics services)
// and opens the start-up scene, which asks for consent once and opens the play scene.

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

class GameBoot {
 public:
  static constexpr int kStartupScene = 0;
  static constexpr int kLoadingScene = 1;
  static constexpr int kNormalScene = 2;
  static constexpr int kGoldScene = 3;

  struct Options {
    std::filesystem::path contentDir;  // empty: the built-in content folder
    std::filesystem::path profileDir;  // empty: the settings store is already open
    // The scene to open. Past the start-up scene (test kits that start at the loading scene),
    // the ads facade starts at once and the daily check is marked due, as a later start would.
    int firstScene = kStartupScene;
  };
  // False, with the reason in `error` (file, member and reason for content faults), when the
  // game cannot start; nothing is opened then.
  static bool Start(engine::Engine& engine, const Options& options, std::string& error);
  static bool Start(engine::Engine& engine);

  // Registers scenes 0 (start-up), 1 (loading), 2 (normal play) and 3 (gold play, when the
  // content has its layout) and the scene prefabs, reading the scene layouts from `contentDir`.
  // False with `error` set when a layout is invalid.
  static bool RegisterScenes(const std::filesystem::path& contentDir, std::string& error);
};
