#include "app/headless/SimOptions.h"

#include <CLI/CLI.hpp>

CLI::App* AddSimCommand(CLI::App& app, SimOptions& options) {
  CLI::App* sim = app.add_subcommand("sim", "Play headless with a bot, as fast as the machine allows");
  sim->add_option("--profile", options.profileDir, "Profile folder (default: a fresh temporary one, removed at exit)");
  sim->add_option("--content", options.contentDir, "Folder of the game's content (default: the shipped content)");
  sim->add_option("--seed", options.seed, "Seed of the game's random numbers")->capture_default_str();
  sim->add_option("--levels", options.levels, "Stop after this many finished levels (default: the whole campaign)")
      ->check(CLI::Range(0, 1000000));
  sim->add_flag("--json", options.json, "One JSON object per finished level, then a summary");
  sim->add_option("--max-game-seconds", options.maxGameSeconds,
                  "Safety stop after this many simulated seconds (default: none)")
      ->check(CLI::Range(0.0, 1.0e9));
  sim->add_option("--fill-rate", options.fillRate, "Share of advertisement requests the ads network fills")
      ->check(CLI::Range(0.f, 1.f))
      ->capture_default_str();
  sim->add_option_function<std::string>(
         "--consent", [&options](const std::string& answer) { options.consent = answer == "agree"; },
         "The bot's answer to the advertising consent popup of a first start (default: agree)")
      ->check(CLI::IsMember({"agree", "decline"}));
  sim->add_option_function<std::string>(
         "--mode", [&options](const std::string& mode) { options.gold = mode == "gold"; },
         "normal: play the campaign's levels; gold: play gold runs (--levels N = N runs) on a profile that has "
         "reached the gold mode")
      ->check(CLI::IsMember({"normal", "gold"}));
  sim->add_flag("--verbose", options.verbose, "Trace every screen change and press of the bot on the error stream");
  return sim;
}
