#pragma once
// Persistent key-value settings store (ints, floats, strings) over SQLite, one file per profile.
// Every Set is committed at once, so a value that Set returned for survives the process being
// killed (unless another program holds the file's lock: see WaitingChanges). Getters of a missing key (or a key of
// another type) return the caller's default, or 0 / 0.0 / "" when none is given.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // Opens (or creates) the store at `file`, owning it for this process through `<file>.lock`. A
  // file that cannot be opened as a store is moved aside under a time-stamped name and a fresh
  // store is made, with an error logged. A file that exists but cannot be reached (permissions,
  // read-only, locked by another program) is left alone, and so is a store another process owns.
  // Returns false, with the reason in `whyNot`, when no store could be opened (then values live
  // in memory only).
  static bool Open(const std::filesystem::path& file, std::string& whyNot);
  static bool Open(const std::filesystem::path& file);
  static void Close();
  static bool IsOpen();
  static std::filesystem::path path();
  // Where the last Open moved a damaged store to; empty when it moved none.
  static std::filesystem::path setAside();
  // The value of a row the last Open found but could not read as its type says (a wrong or
  // missing type), as text; nothing once the key has been written or deleted since.
  static std::optional<std::string> UnreadableText(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every Set already survives a killed process; Save also folds the write-ahead log into the
  // main file with a full sync, so the store survives a power cut too (call it on pause and quit).
  static void Save();

  // While another program holds the file's lock, a Set waits a few milliseconds and then joins
  // the changes that wait in memory (reads see them at once) and are retried off the main
  // thread until the file is free; Close gives them a last two seconds. These are for tools
  // and tests: how many changes wait, and waiting (at most `wait`) until none does.
  static size_t WaitingChanges();
  static bool Flush(std::chrono::milliseconds wait);
};

}  // namespace engine
