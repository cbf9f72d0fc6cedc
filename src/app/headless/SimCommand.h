#pragma once
// `railwarden sim`: runs the game headless with the bot, writes one report per finished level and
// a summary (JSON lines or readable lines) and turns the outcome into an exit code.

#include <iosfwd>

struct SimOptions;

// Reports go to `out`, problems to `err`; returns the process exit code (0 when the run reached
// its stop, 1 on an internal error or when the game cannot start).
int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err);
