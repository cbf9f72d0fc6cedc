/*
 * Declares the sim subcommand with CLI11 and binds its options to the caller's SimOptions. The
 * values are written while CLI11 parses, after AddSimCommand has returned, so that object must
 * outlive the parse. Answers that need translating go through callbacks, and the one for --seeds
 * hands its text to ParseSeedRange. A seedCount above zero then makes RunSimCommand play many
 * seeds instead of a single run.
 */
#include "app/headless/SimOptions.h"

#include <CLI/CLI.hpp>

#include <string_view>

CLI::App* AddSimCommand(CLI::App& app, SimOptions& options) {
  CLI::App* sim = app.add_subcommand("sim", "Play headless with a bot, as fast as the machine allows");
  sim->add_option("--profile", options.profileDir, "Profile folder (default: a fresh temporary one, removed at exit)");
  sim->add_option("--content", options.contentDir, "Folder of the game's content (default: the shipped content)");
  // The help shows the value the field holds at this moment, so defaults must be in place before
  // this call.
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
  // CLI11 runs the membership check before the callback, so anything but "agree" can only be
  // "decline" here.
  sim->add_option_function<std::string>(
         "--consent", [&options](const std::string& answer) { options.consent = answer == "agree"; },
         "The bot's answer to the advertising consent popup of a first start (default: agree)")
      ->check(CLI::IsMember({"agree", "decline"}));
  sim->add_option_function<std::string>(
         "--mode", [&options](const std::string& mode) { options.gold = mode == "gold"; },
         "normal: play the campaign's levels; gold: play gold runs (--levels N = N runs) on a profile that has "
         "reached the gold mode")
      ->check(CLI::IsMember({"normal", "gold"}));
  sim->add_option("--time-service", options.timeService,
                  "Address of the daily calendar's time service (default: none, no network time)");
  sim->add_flag("--verbose", options.verbose, "Trace every screen change and press of the bot on the error stream");
  CLI::Option* seeds = sim->add_option_function<std::string>(
      "--seeds",
      [&options](const std::string& text) {
        std::string error;
        // Thrown from the callback, this surfaces as an ordinary parse error carrying
        // ParseSeedRange's message.
        if (!ParseSeedRange(text, options.firstSeed, options.seedCount, &error)) throw CLI::ValidationError("--seeds", error);
      },
      "Play these seeds, A..B inclusive, each in a process of its own with its own profile; every line "
      "says its seed");
  sim->add_option("--jobs", options.jobs, "How many of the seeds play at once")->check(CLI::Range(1, 1024))->needs(seeds);
  // get_option throws for an unknown name, so --seed has to be added before this line.
  seeds->excludes(sim->get_option("--seed"));
  return sim;
}

constexpr uint64_t kMaxSeeds = 1'000'000;

// Writes `first` and `count` only on success: "5..8" gives 5 and 4, and a lone "7" gives 7 and 1.
bool ParseSeedRange(const std::string& text, uint64_t& first, uint64_t& count, std::string* error) {
  auto number = [](std::string_view digits, uint64_t& value) {
    // Nineteen digits always fit in 64 bits, so the multiplication below cannot overflow; longer
    // numbers are refused, even with leading zeros.
    if (digits.empty() || digits.size() > 19) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
  };
  // The first ".." splits the text, so "3...7" leaves ".7" as the second number and fails.
  const size_t dots = text.find("..");
  uint64_t a = 0, b = 0;
  const bool ok = dots == std::string::npos
                      ? number(text, a) && (b = a, true)
                      : number(std::string_view(text).substr(0, dots), a) && number(std::string_view(text).substr(dots + 2), b);
  // Testing b < a first keeps the unsigned subtraction from wrapping. Both ends count, so
  // 0..999999 passes as exactly a million seeds and 0..1000000 does not.
  if (!ok || b < a || b - a >= kMaxSeeds) {
    if (error) *error = "'" + text + "' is not a seed range A..B with A <= B and at most a million seeds";
    return false;
  }
  first = a;
  count = b - a + 1;
  return true;
}
