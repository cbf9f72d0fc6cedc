// The `railwarden` command: plays the game in a window, or runs the headless tools.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Rail Warden: an armoured-train action game", "railwarden"};
  app.set_version_flag("--version", std::string("railwarden ") + RW_VERSION);
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty()) {
    std::printf("%s", app.help().c_str());
  }
  return 0;
}
