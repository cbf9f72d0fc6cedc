/*
 * Reads whole files and lists folders through the filesystem calls that report by error code, so a
 * missing path gives false or an empty list instead of a filesystem exception.
 */
#include "engine/core/ContentFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ContentFiles::ReadText(const fs::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  // Any other failure to get the status is reported as "not found" too.
  if (ec || !fs::exists(st)) {
    error = "not found";
    return false;
  }
  if (fs::is_directory(st)) {
    error = "is a directory, not a file";
    return false;
  }
  // Binary mode keeps line endings as they are stored.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets the fail bit on the buffer, not on the input, so it still succeeds with
  // empty text.
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  text = std::move(buffer).str();
  return true;
}

bool ContentFiles::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> ContentFiles::ListFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error ends the walk, and the names found so far are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ContentFiles::ListFilesBelow(const fs::path& folder) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) paths.push_back(fs::relative(it->path(), folder, ec).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
