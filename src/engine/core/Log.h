#pragma once
// The engine's log front end over spdlog. Tests and tools can add a listener to see what was
// logged (for example to check that a bad save was reported).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Debug {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);

  template <class... Args>
  static void Log(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void LogError(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Messages below this level are dropped (default Info; Warning when RAILWARDEN_QUIET is set).
  static void SetMinimumLevel(LogLevel level);
  // Whether a message at `level` would reach the log or a listener: a caller tracing often can
  // skip building one that would not.
  static bool Wanted(LogLevel level);
};

// Collects what is logged while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(LogLevel level) const;
  bool Contains(std::string_view text) const;
  const std::vector<std::pair<LogLevel, std::string>>& entries() const { return entries_; }

 private:
  int id_;
  std::vector<std::pair<LogLevel, std::string>> entries_;
};

}  // namespace engine
