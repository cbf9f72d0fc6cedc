#pragma once
// An append-only event file in the profile folder, one JSON object per line, flushed per line so
// a killed process keeps every event written before it died, rotated at a size so it never grows
// without bound; plus the latest events in memory for tests and tools. The file stays open and
// the line and the kept events reuse their buffers, so a steady stream of small events allocates
// nothing. Used by the analytics and attribution stand-ins; posts nothing.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/RingBuffer.h"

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
  // The same with the parameters set by `fill` on an empty object that keeps its room from an
  // older event: members with short names and number values cost no allocation.
  template <class Fill>
  void AppendWith(std::string_view name, double t, Fill&& fill) {
    LoggedEvent& event = NextEvent(name, t);
    fill(event.params);
    Write(event);
  }

  const engine::RingBuffer<LoggedEvent>& recent() const { return recent_; }
  void ClearRecent() { recent_.Clear(); }
  // Where the last event went; empty while no file could be written.
  const std::filesystem::path& path() const { return openPath_; }

 private:
  class LineWriter;

  LoggedEvent& NextEvent(std::string_view name, double t);
  void Write(LoggedEvent& event);
  bool EnsureOpen();
  void Rotate();

  std::string fileName_;
  size_t rotateBytes_;
  size_t fileBytes_ = 0;  // size of the open file
  engine::RingBuffer<LoggedEvent> recent_;
  std::unique_ptr<LineWriter> line_;
  std::FILE* file_ = nullptr;
  std::filesystem::path openFolder_;  // the profile folder openPath_ is in
  std::filesystem::path openPath_;
  std::filesystem::path failedPath_;  // reported once, not per event
  bool warnedNoFolder_ = false;
};

}  // namespace sdk
