#include "app/headless/TempProfile.h"

#include <stdlib.h>

#include <system_error>

TempProfile::~TempProfile() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool TempProfile::Create(std::string& error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp makes the folder atomically with owner-only rights, so no other process shares it.
  std::string pattern = (base / "railwarden-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary profile folder under " + base.string();
    return false;
  }
  path_ = pattern;
  return true;
}
