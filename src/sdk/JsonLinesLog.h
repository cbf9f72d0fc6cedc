#pragma once
// An append-only event file in the profile folder, one JSON object per line, flushed per line so
// a killed process keeps every event written before it died, rotated at a size so it never grows
// without bound; plus the latest events in memory for tests and tools. Used by the analytics and attribution stand-ins; posts nothing.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

struct LoggedEvent {
  std::string name;
  nlohmann::ordered_json params;  // members in the order they were given
  double t = 0.0;                 // game realtime seconds when it was sent
};

class JsonLinesLog {
 public:
  // Past this size the file is renamed to "<fileName>.1" (replacing the one before) and a new
  // one starts, so a long run keeps at most twice this much on disk.
  static constexpr size_t kRotateBytes = 4u << 20;

  explicit JsonLinesLog(std::string fileName, size_t recentCapacity = 1024, size_t rotateBytes = kRotateBytes);
  ~JsonLinesLog();
  JsonLinesLog(const JsonLinesLog&) = delete;
  JsonLinesLog& operator=(const JsonLinesLog&) = delete;

  // Writes {"event":name,"params":{...},"t":t} to <profile>/<fileName>. The profile folder is
  // read at each call, so a profile chosen later is honoured; it is created when missing.
  void Append(std::string_view name, nlohmann::ordered_json params, double t);

  const std::deque<LoggedEvent>& recent() const { return recent_; }
  void ClearRecent() { recent_.clear(); }
  // Where the last event went; empty while no file could be written.
  const std::filesystem::path& path() const { return openPath_; }

 private:
  bool EnsureOpen();

  void Rotate();

  std::string fileName_;
  size_t recentCapacity_;
  size_t rotateBytes_;
  size_t fileBytes_ = 0;  // size of the open file
  std::deque<LoggedEvent> recent_;
  std::FILE* file_ = nullptr;
  std::filesystem::path openPath_;
  std::filesystem::path failedPath_;  // reported once, not per event
  bool warnedNoFolder_ = false;
};

}  // namespace sdk
