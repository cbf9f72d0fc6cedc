/*
 * Translates SDL window event codes into a move to the background, to the foreground, or no change
 * (nullopt).
 */
#include "app/desktop/AppStateEvents.h"

#include <SDL.h>

namespace desktop {

std::optional<bool> ForegroundChange(uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace desktop
