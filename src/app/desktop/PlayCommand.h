#pragma once
// The `play` subcommand of `railwarden`: its command-line options and running the window.
// Registered on the command's CLI11 app by main.cpp; the game's start-up plugs in through
// `options().startGame`.

#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/DesktopOptions.h"

namespace CLI {
class App;
}

namespace desktop {

class PlayCommand {
 public:
  PlayCommand(CLI::App& app, std::filesystem::path defaultContentDir);

  bool parsed() const;
  DesktopOptions& options() { return options_; }
  // Runs the window with the parsed options; returns the exit code.
  int Run();

 private:
  CLI::App* command_ = nullptr;
  DesktopOptions options_;
  std::string profile_, content_, screenshot_, font_;
  std::string consent_;    // "agree" or "decline": the consent question answered ahead
  float fillRate_ = -1.f;  // the ads network's fill rate; negative: its own default
  // The calendar's time service; unset: AppSettings' default.
  std::optional<std::string> timeService_;
};

}  // namespace desktop
