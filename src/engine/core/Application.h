#pragma once
// Process-wide facts a front end sets up before the game starts: where the profile and the
// content live, the frame-rate target, focus, and a quit request the front end honours.

#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  // Profile folder: saves, analytics logs. Created on first use by whoever writes there.
  static const std::filesystem::path& persistentDataPath() { return dataPath_; }
  static void SetPersistentDataPath(std::filesystem::path p) { dataPath_ = std::move(p); }
  // Default profile: $XDG_DATA_HOME/railwarden, else ~/.local/share/railwarden.
  static std::filesystem::path DefaultPersistentDataPath();

  // Folder holding the designer data (catalogue.json, levels/, scenes/, ...).
  static const std::filesystem::path& contentPath() { return contentPath_; }
  static void SetContentPath(std::filesystem::path p) { contentPath_ = std::move(p); }

  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // "desktop" or "headless"; game code only compares it where the original asked for the platform.
  static const std::string& platform() { return platform_; }
  static void SetPlatform(std::string p) { platform_ = std::move(p); }
  static bool isFocused() { return focused_; }
  static void SetFocused(bool f) {
    if (focused_ && !f) ++focusLosses_;
    focused_ = f;
  }
  // How many times the focus went away: a game that did not tick meanwhile still sees it went.
  static int focusLosses() { return focusLosses_; }

  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ClearQuitRequest() { quitRequested_ = false; }

 private:
  static inline std::filesystem::path dataPath_;
  static inline std::filesystem::path contentPath_;
  static inline int targetFrameRate_ = -1;
  static inline std::string platform_ = "headless";
  static inline bool focused_ = true;
  static inline int focusLosses_ = 0;
  static inline bool quitRequested_ = false;
};

}  // namespace engine
