#include "engine/persistence/PrefsDatabase.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)";

// Resets a reused statement when the call that used it returns, whatever the path.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

const char* TypeName(const PrefValue& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

// The column as text, whatever it holds; empty for NULL.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string_view();
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "NULL";
  }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

std::string PrefsDatabase::LastError() {
  if (!db_) return "no database";
  lastCode_ = sqlite3_errcode(db_);
  return sqlite3_errmsg(db_);
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  error = LastError();
  lastCode_ = rc;
  if (message) error = message;
  sqlite3_free(message);
  return false;
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
  error = LastError();
  return false;
}

bool PrefsDatabase::StepDone(sqlite3_stmt* stmt, std::string& error) {
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  error = LastError();
  return false;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  lastCode_ = SQLITE_OK;
  badLayout_ = false;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = LastError();
    Close();
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  // SQLite quietly opens a write-protected file read-only; every later write would then fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only, so nothing could be saved";
    Close();
    return OpenResult::Unavailable;
  }
  // A tool may hold the lock for a moment; opening may wait for it (writes later wait far less).
  sqlite3_busy_timeout(db_, 2000);

  // Only reads until the file is known to be a store, so a file moved aside keeps every byte.
  bool ok = true;
  {
    sqlite3_stmt* check = nullptr;
    ok = Prepare("PRAGMA quick_check", check, error);
    if (ok) {
      // A row that breaks the table's constraints (written with them switched off) is one bad
      // row, which the reader skips; anything else the check reports is damage to the file.
      int rows = 0;
      int rc = SQLITE_ROW;
      while (ok && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        ++rows;
        const std::string_view text = ColumnText(check, 0);
        if (text == "ok" || text.starts_with("CHECK constraint failed") || text.starts_with("NULL value in")) continue;
        error = "integrity check failed: " + std::string(text);
        badLayout_ = true;
        ok = false;
      }
      if (ok && (rc != SQLITE_DONE || rows == 0)) {
        error = LastError();
        ok = false;
      }
      sqlite3_finalize(check);
    }
  }
  bool needsTable = false;
  ok = ok && CheckSchema(needsTable, error);
  // WAL with NORMAL sync: a commit is one append to the log, which survives the process dying at
  // any point; only a power cut can roll back the latest commits, and never corrupts the file.
  ok = ok && Exec("PRAGMA journal_mode=WAL", error) && Exec("PRAGMA synchronous=NORMAL", error);
  if (ok && needsTable) ok = Exec(kCreateTable, error);
  ok = ok &&
       Prepare(
           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
           upsert_, error) &&
       Prepare("DELETE FROM prefs WHERE key = ?1", erase_, error) && Prepare("DELETE FROM prefs", eraseAll_, error) &&
       Prepare("SELECT key, type, value FROM prefs", selectAll_, error);
  if (ok) return OpenResult::Ok;
  Close();
  int primary = lastCode_ & 0xff;
  if (badLayout_ || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::Unusable;
  return OpenResult::Unavailable;
}

bool PrefsDatabase::CheckSchema(bool& needsTable, std::string& error) {
  sqlite3_stmt* tables = nullptr;
  if (!Prepare("SELECT name FROM sqlite_master WHERE type = 'table'", tables, error)) return false;
  bool hasPrefs = false;
  int otherTables = 0;
  while (sqlite3_step(tables) == SQLITE_ROW) {
    std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
    if (name == "prefs")
      hasPrefs = true;
    else
      ++otherTables;
  }
  sqlite3_finalize(tables);

  if (!hasPrefs) {
    // A database made by something else is not ours to write into.
    if (otherTables > 0) {
      error = "the file is a database without a prefs table";
      badLayout_ = true;
      return false;
    }
    needsTable = true;
    return true;
  }

  sqlite3_stmt* columns = nullptr;
  if (!Prepare("PRAGMA table_info(prefs)", columns, error)) return false;
  std::set<std::string> names;
  bool keyIsPrimary = false;
  bool typeIsRequired = false;
  while (sqlite3_step(columns) == SQLITE_ROW) {
    std::string name(ColumnText(columns, 1));
    if (name == "key" && sqlite3_column_int(columns, 5) == 1) keyIsPrimary = true;
    if (name == "type" && sqlite3_column_int(columns, 3) == 1) typeIsRequired = true;
    names.insert(std::move(name));
  }
  sqlite3_finalize(columns);
  if (names != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary) {
    error = "the prefs table does not have the columns key (primary key), type, value";
    badLayout_ = true;
    return false;
  }
  // Without its constraints the table accepts rows no reader can trust (a NULL or unknown type).
  sqlite3_stmt* definition = nullptr;
  if (!Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", definition, error))
    return false;
  std::string sql;
  if (sqlite3_step(definition) == SQLITE_ROW) sql = ColumnText(definition, 0);
  sqlite3_finalize(definition);
  for (char& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!typeIsRequired || sql.find("CHECK") == std::string::npos) {
    error = "the prefs table lacks its constraints (type NOT NULL and one of 'int', 'float', 'string')";
    badLayout_ = true;
    return false;
  }
  return true;
}

void PrefsDatabase::Close() {
  for (sqlite3_stmt** stmt : {&upsert_, &erase_, &eraseAll_, &selectAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PrefsDatabase::ReadAll(const std::function<void(std::string_view, PrefValue)>& row, const Unreadable& unreadable,
                            std::string& error) {
  StatementUse use(selectAll_);
  for (;;) {
    int rc = sqlite3_step(selectAll_);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
      error = LastError();
      return false;
    }
    // Another program may have written rows this store never would: each is checked, and one that
    // does not say what it holds is handed back as text instead of being guessed at.
    const int keyStorage = sqlite3_column_type(selectAll_, 0);
    const int typeStorage = sqlite3_column_type(selectAll_, 1);
    const int storage = sqlite3_column_type(selectAll_, 2);
    const std::string_view key = ColumnText(selectAll_, 0);
    const std::string_view type = ColumnText(selectAll_, 1);
    const std::string_view raw = ColumnText(selectAll_, 2);
    if (keyStorage != SQLITE_TEXT) {
      unreadable(key, fmt::format("its key is {}", StorageName(keyStorage)), raw);
    } else if (typeStorage != SQLITE_TEXT) {
      unreadable(key, fmt::format("its type is {}", StorageName(typeStorage)), raw);
    } else if (type == "int" && storage == SQLITE_INTEGER) {
      row(key, static_cast<int>(sqlite3_column_int64(selectAll_, 2)));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL; read it back as the NaN that was written.
      row(key, storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                      : static_cast<float>(sqlite3_column_double(selectAll_, 2)));
    } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_NULL)) {
      row(key, std::string(raw));
    } else if (type != "int" && type != "float" && type != "string") {
      unreadable(key, fmt::format("its type '{}' is none of int, float, string", type), raw);
    } else {
      unreadable(key, fmt::format("its type says '{}' but it holds {}", type, StorageName(storage)), raw);
    }
  }
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value, std::string& error) {
  StatementUse use(upsert_);
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(upsert_, 2, TypeName(value), -1, SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f))
      sqlite3_bind_null(upsert_, 3);
    else
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return StepDone(upsert_, error);
}

bool PrefsDatabase::Erase(std::string_view key, std::string& error) {
  StatementUse use(erase_);
  sqlite3_bind_text64(erase_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return StepDone(erase_, error);
}

bool PrefsDatabase::EraseAll(std::string& error) {
  StatementUse use(eraseAll_);
  return StepDone(eraseAll_, error);
}

bool PrefsDatabase::Checkpoint(std::string& error) { return Exec("PRAGMA wal_checkpoint(PASSIVE)", error); }

void PrefsDatabase::SetBusyTimeout(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

bool PrefsDatabase::busy() const {
  const int primary = lastCode_ & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace engine
