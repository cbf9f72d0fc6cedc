#pragma once
// Read-only access to designer data files for code above the engine (game content loaders,
// the content check). Paths are usually under Application::contentPath().

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ContentFiles {
 public:
  // The whole file as text. False with a reason ("not found", "is a directory", "cannot be
  // read: ...") in `error` when it cannot be read.
  static bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error);
  static bool Exists(const std::filesystem::path& path);
  // Names (not paths) of the regular files directly inside `folder`, sorted; empty when the
  // folder does not exist.
  static std::vector<std::string> ListFiles(const std::filesystem::path& folder);
  // Paths relative to `folder` ("enemy/g1.svg", '/' between folders) of every regular file
  // below it, sorted; empty when the folder does not exist.
  static std::vector<std::string> ListFilesBelow(const std::filesystem::path& folder);
};

}  // namespace engine
