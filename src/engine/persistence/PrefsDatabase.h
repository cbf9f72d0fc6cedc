#pragma once
// The SQLite file behind PlayerPrefs: opens and checks the one `prefs` table, keeps its prepared
// statements for the life of the connection, and writes each change as its own committed
// transaction. It reads no content and posts nothing; PlayerPrefs logs what it reports.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
 public:
  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  enum class OpenResult {
    Ok,
    Unusable,     // not a database, damaged, or not laid out as a store: safe to move aside
    Unavailable,  // could not be reached (permissions, locked, I/O): the file may be fine
  };
  // Opens `file` and checks that it is a readable store with the expected table (creating the
  // table in a new or empty file). On failure the reason is in `error` and the connection is
  // closed again.
  OpenResult Open(const std::filesystem::path& file, std::string& error);
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  // Calls `row` for every stored entry, and `unreadable` instead for a row whose key or type is
  // not text, whose type is unknown, or whose value is not of the kind its type says; that row's
  // value is passed as text (empty for NULL) so nothing in it is lost.
  using Unreadable = std::function<void(std::string_view key, std::string_view why, std::string_view value)>;
  bool ReadAll(const std::function<void(std::string_view key, PrefValue value)>& row, const Unreadable& unreadable,
               std::string& error);

  bool Write(std::string_view key, const PrefValue& value, std::string& error);
  bool Erase(std::string_view key, std::string& error);
  bool EraseAll(std::string& error);
  // Moves the write-ahead log into the main file with a full sync, so the store survives a power
  // cut as well as a killed process.
  bool Checkpoint(std::string& error);

  // How long a write waits for another connection's lock before it fails as busy.
  void SetBusyTimeout(int milliseconds);
  // The last failure was another connection holding the file's lock (worth retrying later).
  bool busy() const;

 private:
  bool Exec(const char* sql, std::string& error);
  bool CheckSchema(bool& needsTable, std::string& error);
  bool Prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error);
  bool StepDone(sqlite3_stmt* stmt, std::string& error);
  std::string LastError();

  int lastCode_ = 0;
  bool badLayout_ = false;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace engine
