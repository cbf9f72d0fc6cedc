// The `railwarden` command: plays the game in a window, or runs the headless tools.

#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/headless/BalanceCommand.h"
#include "app/headless/CheckContentCommand.h"
#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"
#ifdef RW_HAS_DESKTOP
#include "app/desktop/PlayCommand.h"
#endif

// Options are registered with references to local variables, which parsing fills in; they have to
// stay alive until the chosen command has run.
int main(int argc, char** argv) {
  CLI::App app{"Rail Warden: an armoured-train action game", "railwarden"};
  app.set_version_flag("--version", std::string("railwarden ") + RW_VERSION);
  // Zero is allowed so that a bare `railwarden` gets through parsing and reaches the last branches
  // below.
  app.require_subcommand(0, 1);

  bool balanceJson = false;
  CLI::App* balance = app.add_subcommand("balance", "Print the balance tables computed by the game's formulas");
  balance->add_flag("--json", balanceJson, "One JSON object instead of readable tables");

  std::string contentDir = RW_CONTENT_DIR;
  CLI::App* checkContent = app.add_subcommand("check-content", "Validate every content file; exit 1 on any problem");
  checkContent->add_option("DIR", contentDir, "Content folder (default: the shipped content)");

  SimOptions simOptions;
  simOptions.contentDir = RW_CONTENT_DIR;
  CLI::App* sim = AddSimCommand(app, simOptions);

#ifdef RW_HAS_DESKTOP
  desktop::PlayCommand play(app, RW_CONTENT_DIR);
#endif

  // The macro returns from main on a parse error, and also for --help and --version, so the lines
  // below run after a successful parse.
  CLI11_PARSE(app, argc, argv);
  if (balance->parsed()) return RunBalanceCommand(balanceJson, std::cout);
  if (checkContent->parsed()) return RunCheckContentCommand(contentDir, std::cout);
  if (sim->parsed()) return RunSimCommand(simOptions, std::cout, std::cerr);
#ifdef RW_HAS_DESKTOP
  // With desktop support, giving no subcommand means play; without it, the same call falls through
  // to the help text.
  if (play.parsed() || app.get_subcommands().empty()) return play.Run();
#endif
  if (app.get_subcommands().empty()) {
    std::printf("%s", app.help().c_str());
  }
  return 0;
}
