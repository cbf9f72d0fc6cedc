#pragma once
// The game's own log front end. Its log calls are compiled out of the shipped game, so they cost
// nothing and print nothing; its assertions always hold the caller to account by throwing
// std::runtime_error with the given message. Owns no state, reads no content, posts nothing.

#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace engine {
class Object;
}

class DebugCustom {
 public:
  template <class T>
  static void Log(const T& /*content*/) {}
  template <class... Args>
  static void LogFormat(std::string_view /*format*/, const Args&... /*args*/) {}
  template <class T>
  static void LogError(const T& /*content*/) {}
  template <class T>
  static void LogWarning(const T& /*content*/) {}
  template <class T>
  static void LogWarning(const T& /*message*/, const engine::Object* /*context*/) {}
  template <class First, class... Args>
  static void LogWarning(const engine::Object* /*context*/, std::string_view /*format*/, const First& /*first*/,
                         const Args&... /*args*/) {}

  // Throws when the condition is false; does nothing when it holds.
  static void Assert(bool condition);
  static void Assert(bool condition, std::string_view message);
  template <class... Args>
  static void Assert(bool condition, fmt::format_string<Args...> format, Args&&... args) {
    if (!condition) Fail(fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  [[noreturn]] static void Fail(std::string_view message);
};
