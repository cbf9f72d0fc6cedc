#pragma once
// `railwarden sim --seeds A..B [--jobs N]`: one child process per seed (the run state lives in
// process statics, as on the phone, so runs cannot share a process), at most N at once, each
// with its own profile: a fresh temporary one, or <profile>/seed_<S> under --profile. Every line
// a child writes comes out whole, tagged with its seed: a "seed" member first in JSON lines,
// "seed S: " before readable ones and before the child's messages.

#include <iosfwd>

struct SimOptions;

// Returns the worst exit code of the seeds' runs (0 when every one reached its stop).
int RunSimSeeds(const SimOptions& options, std::ostream& out, std::ostream& err);
