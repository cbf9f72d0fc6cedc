#pragma once
// `railwarden balance`: the balance sheet computed by the game's own formulas (gun damage, speed
// score and cooldown per combined upgrade step, gun Type_2 prices, train damage, hit points and
// upgrade prices per level, experience per player level), as one JSON object or as tables.

#include <iosfwd>

// Writes the sheet to `out`; returns the process exit code.
int RunBalanceCommand(bool json, std::ostream& out);
