#include "engine/persistence/PlayerPrefs.h"

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/persistence/PrefsDatabase.h"
#include "engine/persistence/ProfileLock.h"

namespace engine {

namespace {

// Everything read is answered from `cache`, which always holds exactly what the file holds (it is
// filled on open and changed only after the same change was handed to the file).
struct PrefsState {
  std::mutex mutex;
  PrefsDatabase db;
  ProfileLock lock;
  std::filesystem::path path;
  std::map<std::string, PrefValue, std::less<>> cache;
  // Rows that could not be read as their type says, as text, until the key is written again.
  std::map<std::string, std::string, std::less<>> unreadable;
  std::filesystem::path setAside;
  bool warnedMemoryOnly = false;
};

// Past this many, unreadable rows are counted rather than listed one by one.
constexpr int kListedUnreadableRows = 10;

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames `file` (and its write-ahead log, which belongs to it) to `<name>.corrupt-<stamp>`; a
// stale shared-memory index is deleted so the fresh store never reads it. Returns the new name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  namespace fs = std::filesystem;
  std::string base = file.filename().string() + ".corrupt-" + TimeStamp();
  fs::path aside = file.parent_path() / base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = file.parent_path() / (base + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  fs::path wal = file;
  wal += "-wal";
  if (fs::exists(wal, ec)) {
    fs::path walAside = aside;
    walAside += "-wal";
    fs::rename(wal, walAside, ec);
    if (ec) fs::remove(wal, ec);
  }
  fs::path shm = file;
  shm += "-shm";
  fs::remove(shm, ec);
  return aside;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void Write(std::string_view key, PrefValue value) {
  PrefsState& s = State();
  std::string error;
  bool warnMemory = false;
  {
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen()) {
      if (!s.db.Write(key, value, error))
        error = fmt::format("'{}' could not be written to {}: {}", key, s.path.string(), error);
    } else if (!s.warnedMemoryOnly) {
      s.warnedMemoryOnly = warnMemory = true;
    }
    if (auto bad = s.unreadable.find(key); bad != s.unreadable.end()) s.unreadable.erase(bad);
    // Kept in memory even when the file refused it, so the running game still sees the change.
    auto it = s.cache.find(key);
    if (it == s.cache.end())
      s.cache.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
  }
  if (!error.empty()) Debug::LogError("PlayerPrefs: {}", error);
  if (warnMemory)
    Debug::LogWarning("PlayerPrefs: no store is open; settings such as '{}' are kept in memory only", key);
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
  std::string error;
  return Open(file, error);
}

bool PlayerPrefs::Open(const std::filesystem::path& file, std::string& whyNot) {
  PrefsState& s = State();
  std::vector<std::pair<LogLevel, std::string>> messages;
  bool opened = false;
  {
    std::lock_guard lock(s.mutex);
    s.db.Close();
    s.lock.Release();
    s.cache.clear();
    s.unreadable.clear();
    s.setAside.clear();
    s.path = file;
    s.warnedMemoryOnly = false;

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::vector<std::string> badRows;
    auto load = [&](std::string& error) {
      s.cache.clear();
      s.unreadable.clear();
      badRows.clear();
      PrefsDatabase::OpenResult result = s.db.Open(file, error);
      if (result != PrefsDatabase::OpenResult::Ok) return result;
      bool read = s.db.ReadAll(
          [&](std::string_view key, PrefValue value) { s.cache.insert_or_assign(std::string(key), std::move(value)); },
          [&](std::string_view key, std::string_view why, std::string_view value) {
            s.unreadable.insert_or_assign(std::string(key), std::string(value));
            badRows.push_back(fmt::format("'{}' ({})", key, why));
          },
          error);
      if (read) return PrefsDatabase::OpenResult::Ok;
      s.db.Close();
      s.cache.clear();
      s.unreadable.clear();
      return PrefsDatabase::OpenResult::Unusable;
    };

    std::string error;
    bool inUse = false;
    PrefsDatabase::OpenResult result = PrefsDatabase::OpenResult::Unavailable;
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    if (s.lock.Acquire(lockFile, error, inUse)) result = load(error);
    if (result == PrefsDatabase::OpenResult::Unusable) {
      std::string moveError;
      if (auto aside = MoveAside(file, moveError)) {
        messages.emplace_back(LogLevel::Error,
                              fmt::format("PlayerPrefs: {} is not a usable settings store ({}); it was moved "
                                          "to {} and a fresh store was started",
                                          file.string(), error, aside->string()));
        s.setAside = *aside;
        result = load(error);
      } else {
        messages.emplace_back(
            LogLevel::Error,
            fmt::format("PlayerPrefs: {} is not a usable settings store ({}) and could not be moved aside: {}",
                        file.string(), error, moveError));
      }
    }
    opened = result == PrefsDatabase::OpenResult::Ok;
    if (!opened) {
      s.lock.Release();
      whyNot = error;
      messages.emplace_back(
          LogLevel::Error,
          fmt::format("PlayerPrefs: cannot open {} ({}); settings are kept in memory only until the next start",
                      file.string(), error));
    }
    for (size_t i = 0; i < badRows.size() && i < kListedUnreadableRows; ++i)
      messages.emplace_back(LogLevel::Error, fmt::format("PlayerPrefs: {} in {} cannot be read: {}; it is ignored "
                                                         "until it is written again",
                                                         i == 0 ? "row" : "and row", file.string(), badRows[i]));
    if (badRows.size() > kListedUnreadableRows)
      messages.emplace_back(LogLevel::Error, fmt::format("PlayerPrefs: and {} more unreadable rows in {}",
                                                         badRows.size() - kListedUnreadableRows, file.string()));
    s.warnedMemoryOnly = !opened;
  }
  for (auto& [level, text] : messages) Debug::Write(level, text);
  return opened;
}

void PlayerPrefs::Close() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.db.Close();
  s.lock.Release();
  s.cache.clear();
  s.unreadable.clear();
  s.setAside.clear();
  s.path.clear();
  s.warnedMemoryOnly = false;
}

bool PlayerPrefs::IsOpen() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.db.isOpen();
}

std::filesystem::path PlayerPrefs::path() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.path;
}

std::filesystem::path PlayerPrefs::setAside() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.setAside;
}

std::optional<std::string> PlayerPrefs::UnreadableText(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.unreadable.find(key);
  if (it == s.unreadable.end()) return std::nullopt;
  return it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Write(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Write(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it != s.cache.end())
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.cache.find(key) != s.cache.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  std::string error;
  {
    std::lock_guard lock(s.mutex);
    if (auto bad = s.unreadable.find(key); bad != s.unreadable.end()) s.unreadable.erase(bad);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return;
    if (s.db.isOpen() && !s.db.Erase(key, error))
      error = fmt::format("'{}' could not be deleted from {}: {}", key, s.path.string(), error);
    s.cache.erase(it);
  }
  if (!error.empty()) Debug::LogError("PlayerPrefs: {}", error);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = State();
  std::string error;
  {
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen() && !s.db.EraseAll(error))
      error = fmt::format("{} could not be cleared: {}", s.path.string(), error);
    s.cache.clear();
    s.unreadable.clear();
  }
  if (!error.empty()) Debug::LogError("PlayerPrefs: {}", error);
}

void PlayerPrefs::Save() {
  PrefsState& s = State();
  std::string error;
  {
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen() && !s.db.Checkpoint(error))
      error = fmt::format("{} could not be flushed: {}", s.path.string(), error);
  }
  if (!error.empty()) Debug::LogWarning("PlayerPrefs: {}", error);
}

}  // namespace engine
