#pragma once
// The desktop front end: owns the SDL window and renderer, the engine, and the pieces that turn
// input into engine input and the world and UI into pixels. Runs the loop: events, a fixed number
// of 1/60 s game ticks for the real time that passed, then one picture. Also the screenshot and
// render-benchmark modes of `railwarden play`.

#include "app/desktop/DesktopOptions.h"

namespace desktop {

// Runs `railwarden play` with these options; returns the process exit code.
int RunDesktop(const DesktopOptions& options);

}  // namespace desktop
