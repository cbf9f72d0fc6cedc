#pragma once
// Start of the game in an engine: loads and validates the content (refusing to start on invalid
// content), opens the settings store, loads the player record, registers the scenes and their
// prefabs, and opens the loading scene, which opens the play scene of the selected mode.

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

class GameBoot {
 public:
  struct Options {
    std::filesystem::path contentDir;  // empty: the built-in content folder
    std::filesystem::path profileDir;  // empty: the settings store is already open
  };
  // False, with the reason in `error` (file, member and reason for content faults), when the
  // game cannot start; nothing is opened then.
  static bool Start(engine::Engine& engine, const Options& options, std::string& error);
  static bool Start(engine::Engine& engine);

  // Registers scenes 1 (loading) and 2 (normal play) and the scene prefabs, reading the scene
  // layout from `contentDir`. False with `error` set when the layout is invalid.
  static bool RegisterScenes(const std::filesystem::path& contentDir, std::string& error);

  static constexpr int kLoadingScene = 1;
  static constexpr int kNormalScene = 2;
  static constexpr int kGoldScene = 3;
};
