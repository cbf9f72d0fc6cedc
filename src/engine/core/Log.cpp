/*
 * Hands each message first to the registered listeners, then, if its level reaches the minimum, to
 * a coloured spdlog logger on stderr. One shared state, built on first use, holds the logger, the
 * listeners and the minimum. A capture is itself a listener for as long as it lives, so it also
 * records messages the minimum keeps out of the log.
 */
#include "engine/core/Log.h"

#include <cstdlib>
#include <map>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
  LogLevel minimum = std::getenv("RAILWARDEN_QUIET") ? LogLevel::Warning : LogLevel::Info;

  LogState() {
    logger = spdlog::stderr_color_mt("railwarden");
    logger->set_pattern("[%l] %v");
    // Lets every level through spdlog's own filter, so `minimum` alone decides what is dropped.
    logger->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // A listener must not remove itself during this call: that would erase the map entry being
  // iterated.
  for (auto& [id, listener] : s.listeners) listener(level, message);
  if (level < s.minimum) return;
  // Passed as an argument, not as the format, so braces in the message print as they are.
  s.logger->log(ToSpd(level), "{}", message);
}

int Debug::AddListener(Listener listener) {
  LogState& s = State();
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Debug::RemoveListener(int id) { State().listeners.erase(id); }

void Debug::SetMinimumLevel(LogLevel level) { State().minimum = level; }

bool Debug::Wanted(LogLevel level) {
  const LogState& s = State();
  return level >= s.minimum || !s.listeners.empty();
}

LogCapture::LogCapture() {
  id_ =
      Debug::AddListener([this](LogLevel level, std::string_view m) { entries_.emplace_back(level, std::string(m)); });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

int LogCapture::count(LogLevel level) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.first == level) ++n;
  return n;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.second.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
