/*
 * Chooses the default profile folder from the environment; a variable that is unset or empty falls
 * through to the next choice, ending at the working directory.
 */
#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {

std::filesystem::path Application::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "railwarden";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "railwarden";
  return std::filesystem::current_path() / "railwarden-profile";
}

}  // namespace engine
