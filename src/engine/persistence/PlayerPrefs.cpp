#include "engine/persistence/PlayerPrefs.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/persistence/PrefsDatabase.h"
#include "engine/persistence/ProfileLock.h"

namespace engine {

namespace {

// A change the file could not take yet because another program held its lock; no value: a delete.
struct PendingWrite {
  std::optional<PrefValue> value;
  uint64_t version = 0;
};

// Everything read is answered from `cache`, which always holds what the file holds once the
// changes waiting in `pending` are written (it is filled on open and changed with every Set).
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
  // The buffer of the last text a SetString replaced, filled by the next one: the player record
  // is saved on every coin, and two buffers taking turns cost no allocation.
  std::string spareText;

  // While another program holds the file's lock, changes wait here in order of arrival per key
  // and a worker thread retries them, so the frame never waits on the lock. Once anything waits,
  // every later change waits behind it, so the file never sees an older value after a newer one.
  std::mutex dbMutex;  // the connection, used by the main thread or the retry thread
  std::map<std::string, PendingWrite, std::less<>> pending;
  uint64_t eraseAllVersion = 0;  // a DeleteAll waits too (0: none)
  uint64_t writeVersion = 0;
  std::thread retry;
  std::condition_variable changed;  // wakes the retry thread; tells Flush the queue emptied
  bool stopRetry = false;
  std::vector<std::pair<LogLevel, std::string>> retryNotes;  // logged by the main thread

  bool Queued() const { return eraseAllVersion != 0 || !pending.empty(); }
  ~PrefsState() {
    {
      std::lock_guard guard(mutex);
      stopRetry = true;
    }
    changed.notify_all();
    if (retry.joinable()) retry.join();
  }
};

// Past this many, unreadable rows are counted rather than listed one by one.
constexpr int kListedUnreadableRows = 10;
// A write on the frame gives another program's lock this long before it is left to the retries.
constexpr int kWriteWaitMilliseconds = 20;
constexpr auto kRetryInterval = std::chrono::milliseconds(100);
// On close (quitting the game) what still waits gets one last, longer chance.
constexpr int kCloseWaitMilliseconds = 2000;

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

void LogAll(std::vector<std::pair<LogLevel, std::string>>& messages) {
  for (auto& [level, text] : messages) Debug::Write(level, text);
  messages.clear();
}

// Writes one change; false with `error` set when the file refused it.
bool Apply(PrefsState& s, std::string_view key, const std::optional<PrefValue>& value, std::string& error) {
  return value ? s.db.Write(key, *value, error) : s.db.Erase(key, error);
}

void RetryLoop();

// Puts a change behind the ones already waiting and makes sure the retry thread runs. Called
// with `s.mutex` held.
void Queue(PrefsState& s, std::string_view key, std::optional<PrefValue> value) {
  PendingWrite& slot = s.pending[std::string(key)];
  slot.value = std::move(value);
  slot.version = ++s.writeVersion;
  if (!s.retry.joinable()) {
    s.stopRetry = false;
    s.retry = std::thread(RetryLoop);
  }
  s.changed.notify_all();
}

void RetryLoop() {
  PrefsState& s = State();
  std::unique_lock lock(s.mutex);
  while (!s.stopRetry) {
    if (!s.Queued()) {
      s.changed.wait(lock, [&] { return s.stopRetry || s.Queued(); });
      continue;
    }
    const uint64_t eraseAll = s.eraseAllVersion;
    std::vector<std::pair<std::string, PendingWrite>> batch(s.pending.begin(), s.pending.end());
    lock.unlock();
    size_t done = 0;
    bool busy = false;
    std::string error;
    {
      std::lock_guard db(s.dbMutex);
      bool ok = eraseAll == 0 || s.db.EraseAll(error);
      while (ok && done < batch.size()) {
        ok = Apply(s, batch[done].first, batch[done].second.value, error);
        if (ok) ++done;
      }
      if (!ok) {
        busy = s.db.busy();
        // A change the file refuses for another reason (a full disk) is given up, as on the frame.
        if (!busy) {
          if (eraseAll != 0 && done == 0 && s.eraseAllVersion == eraseAll) {
            error = fmt::format("{} could not be cleared: {}", s.path.string(), error);
          } else {
            error = fmt::format("'{}' could not be written to {}: {}", batch[done].first, s.path.string(), error);
            ++done;
          }
        }
      }
    }
    lock.lock();
    if (eraseAll != 0 && s.eraseAllVersion == eraseAll && (done > 0 || !busy)) s.eraseAllVersion = 0;
    for (size_t i = 0; i < done; ++i) {
      auto it = s.pending.find(batch[i].first);
      if (it != s.pending.end() && it->second.version == batch[i].second.version) s.pending.erase(it);
    }
    if (!busy && !error.empty()) s.retryNotes.emplace_back(LogLevel::Error, "PlayerPrefs: " + error);
    if (!s.Queued()) {
      s.retryNotes.emplace_back(
          LogLevel::Info,
          fmt::format("PlayerPrefs: {} is free again; the waiting changes are written", s.path.string()));
      s.changed.notify_all();
    } else if (busy) {
      s.changed.wait_for(lock, kRetryInterval, [&] { return s.stopRetry; });
    }
  }
}

// Stops the retry thread and gives what still waits a last, longer chance; what the file still
// refuses then is reported by key. Called without `s.mutex` held.
void FinishPending(PrefsState& s) {
  {
    std::lock_guard guard(s.mutex);
    s.stopRetry = true;
  }
  s.changed.notify_all();
  if (s.retry.joinable()) s.retry.join();
  std::vector<std::pair<LogLevel, std::string>> messages;
  {
    std::lock_guard guard(s.mutex);
    s.stopRetry = false;
    messages.swap(s.retryNotes);
    if (s.Queued() && s.db.isOpen()) {
      std::lock_guard db(s.dbMutex);
      s.db.SetBusyTimeout(kCloseWaitMilliseconds);
      std::string error;
      if (s.eraseAllVersion == 0 || s.db.EraseAll(error)) {
        s.eraseAllVersion = 0;
        for (auto it = s.pending.begin(); it != s.pending.end();)
          it = Apply(s, it->first, it->second.value, error) ? s.pending.erase(it) : std::next(it);
      }
      s.db.SetBusyTimeout(kWriteWaitMilliseconds);
    }
    if (s.Queued()) {
      std::string keys;
      for (const auto& [key, write] : s.pending) keys += (keys.empty() ? "'" : ", '") + key + "'";
      messages.emplace_back(
          LogLevel::Error,
          fmt::format("PlayerPrefs: {} stayed locked by another program; {} change{} could not be "
                      "written{}{}",
                      s.path.string(), s.pending.size() + (s.eraseAllVersion != 0),
                      s.pending.size() + (s.eraseAllVersion != 0) == 1 ? "" : "s", keys.empty() ? "" : ": ", keys));
    }
    s.pending.clear();
    s.eraseAllVersion = 0;
  }
  LogAll(messages);
}

// One change from the main thread: into memory at once, to the file now or behind the waiting ones.
void Change(std::string_view key, std::optional<PrefValue> value) {
  PrefsState& s = State();
  std::vector<std::pair<LogLevel, std::string>> messages;
  {
    std::lock_guard lock(s.mutex);
    messages.swap(s.retryNotes);
    bool wasUnreadable = false;
    if (auto bad = s.unreadable.find(key); bad != s.unreadable.end()) {
      s.unreadable.erase(bad);
      wasUnreadable = true;
    }
    auto it = s.cache.find(key);
    if (!value && it == s.cache.end() && !wasUnreadable) {
      // Nothing to delete.
    } else if (s.db.isOpen()) {
      if (s.Queued()) {
        Queue(s, key, value);
      } else {
        std::string error;
        std::lock_guard db(s.dbMutex);
        if (!Apply(s, key, value, error)) {
          if (s.db.busy()) {
            Queue(s, key, value);
            messages.emplace_back(LogLevel::Warning,
                                  fmt::format("PlayerPrefs: {} is locked by another program; '{}' and the changes "
                                              "after it wait and are written as soon as it is free",
                                              s.path.string(), key));
          } else {
            messages.emplace_back(LogLevel::Error,
                                  fmt::format("PlayerPrefs: '{}' could not be {} {}: {}", key,
                                              value ? "written to" : "deleted from", s.path.string(), error));
          }
        }
      }
    } else if (value && !s.warnedMemoryOnly) {
      s.warnedMemoryOnly = true;
      messages.emplace_back(
          LogLevel::Warning,
          fmt::format("PlayerPrefs: no store is open; settings such as '{}' are kept in memory only", key));
    }
    // Kept in memory even when the file refused it, so the running game still sees the change.
    if (!value) {
      if (it != s.cache.end()) s.cache.erase(it);
    } else if (it == s.cache.end()) {
      s.cache.emplace(std::string(key), std::move(*value));
    } else if (auto* kept = std::get_if<std::string>(&it->second);
               kept && std::holds_alternative<std::string>(*value)) {
      kept->swap(std::get<std::string>(*value));
      s.spareText.swap(std::get<std::string>(*value));
    } else {
      it->second = std::move(*value);
    }
  }
  LogAll(messages);
}

void Write(std::string_view key, PrefValue value) { Change(key, std::move(value)); }

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
  std::string error;
  return Open(file, error);
}

bool PlayerPrefs::Open(const std::filesystem::path& file, std::string& whyNot) {
  PrefsState& s = State();
  FinishPending(s);
  std::vector<std::pair<LogLevel, std::string>> messages;
  bool opened = false;
  {
    std::lock_guard lock(s.mutex);
    std::lock_guard db(s.dbMutex);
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
    if (opened) s.db.SetBusyTimeout(kWriteWaitMilliseconds);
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
  FinishPending(s);
  std::lock_guard lock(s.mutex);
  std::lock_guard db(s.dbMutex);
  s.db.Close();
  s.lock.Release();
  s.cache.clear();
  s.unreadable.clear();
  s.setAside.clear();
  s.path.clear();
  s.warnedMemoryOnly = false;
}

size_t PlayerPrefs::WaitingChanges() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.pending.size() + (s.eraseAllVersion != 0 ? 1 : 0);
}

bool PlayerPrefs::Flush(std::chrono::milliseconds wait) {
  PrefsState& s = State();
  std::vector<std::pair<LogLevel, std::string>> messages;
  bool written = false;
  {
    std::unique_lock lock(s.mutex);
    written = s.changed.wait_for(lock, wait, [&] { return !s.Queued(); });
    messages.swap(s.retryNotes);
  }
  LogAll(messages);
  return written;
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
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::string text;
  {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    text.swap(s.spareText);
  }
  text.assign(value);
  Write(key, std::move(text));
}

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

void PlayerPrefs::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

void PlayerPrefs::DeleteAll() {
  PrefsState& s = State();
  std::string error;
  {
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen()) {
      if (s.Queued()) {
        // What waits is overtaken by the clearing.
        s.pending.clear();
        s.eraseAllVersion = ++s.writeVersion;
        s.changed.notify_all();
      } else {
        std::lock_guard db(s.dbMutex);
        if (!s.db.EraseAll(error)) {
          if (s.db.busy()) {
            s.eraseAllVersion = ++s.writeVersion;
            if (!s.retry.joinable()) s.retry = std::thread(RetryLoop);
            s.changed.notify_all();
            error.clear();
          } else {
            error = fmt::format("{} could not be cleared: {}", s.path.string(), error);
          }
        }
      }
    }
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
    // While changes wait for another program's lock, the retries are the flush.
    if (s.db.isOpen() && !s.Queued()) {
      std::lock_guard db(s.dbMutex);
      if (!s.db.Checkpoint(error)) error = fmt::format("{} could not be flushed: {}", s.path.string(), error);
    }
  }
  if (!error.empty()) Debug::LogWarning("PlayerPrefs: {}", error);
}

}  // namespace engine
