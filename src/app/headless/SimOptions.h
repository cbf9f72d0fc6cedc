#pragma once
// What `railwarden sim` was asked for, and its command-line options. Plain data plus the CLI11
// registration, so main.cpp, the tests and the benchmark fill it the same way.

#include <cstdint>
#include <filesystem>
#include <string>

namespace CLI {
class App;
}

struct SimOptions {
  std::filesystem::path profileDir;  // empty: a fresh temporary profile, removed at exit
  std::filesystem::path contentDir;  // empty: the shipped content
  uint64_t seed = 1;
  int levels = 0;               // stop after this many finished levels; 0: when the campaign is over
  bool json = false;            // one JSON object per line instead of readable lines
  double maxGameSeconds = 0.0;  // safety stop on simulated time; 0: none
  float fillRate = 1.f;         // the ads network's fill rate, 0..1
  bool verbose = false;         // every screen change and press on the error stream
  bool consent = true;          // the bot's answer to the advertising consent popup
  bool gold = false;            // play gold runs (entered through the gold button) instead of levels
  // Several seeds, each played by a process of its own: seedCount seeds from firstSeed, at most
  // `jobs` at once. seedCount 0: the one run of `seed`.
  uint64_t firstSeed = 0;
  uint64_t seedCount = 0;
  int jobs = 1;
  // The daily calendar's time service; empty (the default): no network time, so that a run stays
  // the same run whatever the network does.
  std::string timeService;
};

// "A..B" (or a single number) into a first seed and a count; false, with the reason in *error,
// for anything else or B below A.
bool ParseSeedRange(const std::string& text, uint64_t& first, uint64_t& count, std::string* error);

// Adds the `sim` subcommand with its options writing into `options`; returns the subcommand.
CLI::App* AddSimCommand(CLI::App& app, SimOptions& options);
