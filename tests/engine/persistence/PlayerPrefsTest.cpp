/*
 * Exercises the PlayerPrefs key-value store against real SQLite files, with a temporary folder for
 * each test. The store is one per process and reached through static calls, so tests write, close
 * and open again to tell what reached the file from what was only in memory. Other programs are
 * played by a second SQLite connection, which plants rows or holds the write lock, and by forked
 * children, which own the store, get killed or give up their privileges. LogCapture gathers the
 * messages, because the number and wording of errors and warnings are checked as well.
 */
#include "engine/persistence/PlayerPrefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rw-prefs-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable string, and `pattern` holds
    // the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    // The store belongs to the whole process, so it has to be closed before its folder goes, or it
    // would stay open into the next test.
    PlayerPrefs::Close();
    fs::remove_all(dir_);
  }

  // Lists the files that were moved aside. A "-wal" file is SQLite's write-ahead log for the same
  // database, so it is not counted as another copy.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-") &&
          !entry.path().filename().string().ends_with("-wal"))
        found.push_back(entry.path());
    return found;
  }

  // Returns the file's bytes unchanged, or an empty string when it cannot be opened.
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningWithTheirTypes) {
  // The quote in this key would end an SQL string early if the key were pasted into a statement.
  const std::string awkwardKey = "name'); DROP TABLE prefs; --";
  // The length of 7 is given because of the zero byte; without it the string would stop after "a".
  const std::string binaryValue("a\0b\"c'\n", 7);
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetFloat("volume", 0.75f);
  // SQLite stores a NaN bound as a double as NULL, so a plain round trip would lose it. It is
  // checked with isnan below because NaN never equals itself.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetString(awkwardKey, binaryValue);
  // Writing a key under another type replaces its value: afterwards it reads as the int 7, and as
  // a string it gives the default.
  PlayerPrefs::SetString("retyped", "text");
  PlayerPrefs::SetInt("retyped", 7);
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins")) << "closing must drop the previous profile's values";

  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), binaryValue);
  EXPECT_EQ(PlayerPrefs::GetInt("retyped"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("retyped", "default"), "default");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_FALSE(PlayerPrefs::HasKey(awkwardKey));
}

// The record is saved on every coin, and SetString hands buffers from one text to the next: each
// key must still read its own latest text, in memory and from the file.
TEST_F(PlayerPrefsTest, TextsRewrittenOverAndOverEachReadTheirLatest) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  // The lengths run 700, 1, 40, 0, 900 while "other" takes the list backwards, so long and short
  // texts keep changing places. A reused buffer that kept its old length or old characters would
  // show up.
  const std::vector<std::string> texts = {std::string(700, 'a'), "b", std::string(40, 'c'), "", std::string(900, 'd')};
  for (size_t i = 0; i < texts.size(); ++i) {
    PlayerPrefs::SetString("userdata", texts[i]);
    PlayerPrefs::SetString("other", texts[texts.size() - 1 - i]);
    ASSERT_EQ(PlayerPrefs::GetString("userdata"), texts[i]) << i;
    ASSERT_EQ(PlayerPrefs::GetString("other"), texts[texts.size() - 1 - i]) << i;
  }
  // The int takes the place of the text, so the next SetString starts from a key that holds no
  // text.
  PlayerPrefs::SetInt("userdata", 3);
  PlayerPrefs::SetString("userdata", "again");
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_EQ(PlayerPrefs::GetString("userdata"), "again");
  // The last round has i = 4, which gave "other" texts[0], the 700 letters.
  EXPECT_EQ(PlayerPrefs::GetString("other"), texts.front());
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Only the getter of the stored type sees the value; nothing is converted. The text "12" reads
  // as 0 through GetInt, and the int 5 as an empty string through GetString.
  const Case cases[] = {
      {"missing", 0, 0.f, ""},
      {"i", 5, 0.f, ""},
      {"f", 0, 2.5f, ""},
      {"s", 0, 0.f, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.asString);
  }
  // The caller's default is used for a type mismatch just as for a missing key: "f" holds 2.5, yet
  // the answer is 3 and not 2.
  EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "on"), "on");
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, AValueSurvivesTheProcessBeingKilledRightAfterSet) {
  // The child sends a byte through this pipe once its Set calls have returned. The parent blocks
  // on reading it, so the kill cannot come too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    bool opened = PlayerPrefs::Open(file_);
    PlayerPrefs::SetString("userdata", "{\"coin\":1234}");
    PlayerPrefs::SetInt("isSound", 0);
    char byte = opened ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    // The child waits here to be killed. It never calls Close, so the values found later got to
    // the file without it.
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking forever.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(byte, 'y');

  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_EQ(PlayerPrefs::GetString("userdata"), "{\"coin\":1234}");
  // The default of 1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", 1), 0);
}

// A damaged or foreign file is kept for inspection under a time-stamped name, and play goes on
// with a fresh store.
TEST_F(PlayerPrefsTest, AnUnusableFileIsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage",
       [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(5000, '\x7f') << "not sqlite"; }},
      {"other schema",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // The table has the expected name but other columns.
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"prefs table without its constraints, holding a row of NULL type",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // Here the table and column names look right, so a check of names alone would not catch
         // it.
         sqlite3_exec(db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO prefs VALUES('userdata', NULL, '{\"coin\":5}')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"foreign database",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // This is a sound SQLite database that simply has no prefs table. It must be moved aside
         // too, not have a table added to it.
         sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's store is closed before its files are deleted. Clearing the folder also
    // removes the earlier copy, so exactly one can be expected below.
    PlayerPrefs::Close();
    for (auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    c.make(file_);
    // The bytes have to be read now, because Open moves the file away.
    const std::string original = ReadFile(file_);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("moved to"));
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0]) == original) << "the moved file must keep every byte";
    // The time stamp differs from run to run, so only the length of the name is compared.
    EXPECT_EQ(copies[0].filename().string().size(), std::string("prefs.sqlite.corrupt-20240101-120000").size());

    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  }
}

// Rows another program wrote into a store of the right layout: each bad one is skipped with an
// error, its value kept as text for whoever owns the key, and the good rows still read.
TEST_F(PlayerPrefsTest, RowsThatDoNotSayWhatTheyHoldAreSkippedWithTheirTextKept) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("good", 4);
  PlayerPrefs::Close();
  struct Case {
    const char* key;
    const char* insert;  // the row's type and value, as SQL
    const char* text;    // what UnreadableText gives back
    const char* why;
  };
  const Case cases[] = {
      {"userdata", "'int', '{\"coin\":5}'", "{\"coin\":5}", "type says 'int' but it holds text"},
      {"volume", "'float', 'loud'", "loud", "type says 'float' but it holds text"},
      {"name", "'string', x'00ff'", "\x00\xff", "type says 'string' but it holds a blob"},
      {"flag", "'bool', 1", "1", "type 'bool' is none of"},
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
  for (const Case& c : cases) {
    // The text is pasted in without escaping, which works because the keys hold no quotes and
    // `insert` is already SQL. The first case becomes VALUES('userdata', 'int', '{"coin":5}').
    const std::string sql = fmt::format("INSERT INTO prefs VALUES('{}', {})", c.key, c.insert);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);

  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_TRUE(CorruptCopies().empty()) << "the store itself is sound";
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
  EXPECT_EQ(log.count(LogLevel::Error), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
    // The text for "name" begins with a zero byte, where strlen would stop at 0, so its length of
    // 2 is given by hand. Turning one side into a std::string makes the test compare characters,
    // not pointers.
    EXPECT_EQ(PlayerPrefs::UnreadableText(c.key),
              std::string(c.text, c.key == std::string("name") ? 2 : std::strlen(c.text)));
    EXPECT_TRUE(log.Contains(std::string("'") + c.key + "' (its " + c.why)) << c.why;
  }
  PlayerPrefs::SetString("userdata", "{}");
  EXPECT_FALSE(PlayerPrefs::UnreadableText("userdata")) << "a written key is sound again";
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  EXPECT_EQ(PlayerPrefs::GetString("userdata"), "{}");
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
  pid_t child = fork();
  // _exit skips the exit handlers and buffered output the child copied from the test program.
  // Expectations that fail in the child would be lost to the parent, so `body` has to report
  // through its return code.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlayerPrefsTest, AReadOnlyStoreIsRefusedAtOpen) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::Close();
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder is opened to everyone so that the unprivileged user can reach the file, leaving the
  // file's own mode as the reason for refusal.
  fs::permissions(dir_, fs::perms::all);
  // Root writes any file, so the check runs as an unprivileged user.
  const int status = InChild([this] {
    // All three user ids are set, which cannot be undone, so this is done in the child and the
    // parent keeps its rights for the cleanup.
    if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) return 10;
    if (access(file_.c_str(), R_OK) != 0) return 20;  // a temporary folder only root can enter
    std::string why;
    if (PlayerPrefs::Open(file_, why)) return 11;
    // The codes tell the failures apart: 10 means the user could not be changed, 11 that the store
    // opened after all, 12 that it was refused for some other reason.
    return why.find("read-only") != std::string::npos ? 0 : 12;
  });
  if (status == 20) GTEST_SKIP() << "the unprivileged user cannot reach " << dir_;
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(CorruptCopies().empty()) << "a read-only store is not damaged";
}

TEST_F(PlayerPrefsTest, OneProcessAtATimeOwnsAStoreAndAKilledOwnerLetsGo) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  // The id is taken before the fork because the message must name the parent; getpid() inside the
  // child would give the child's own.
  const std::string owner = std::to_string(getpid());
  const int status = InChild([&] {
    std::string why;  // opening closes the child's copy of the parent's store first
    if (PlayerPrefs::Open(file_, why)) return 11;
    return why.find("in use") != std::string::npos && why.find(owner) != std::string::npos ? 0 : 12;
  });
  EXPECT_EQ(status, 0);
  PlayerPrefs::Close();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    char byte = PlayerPrefs::Open(file_) ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    for (;;) pause();
  }
  char byte = 0;
  // Once the byte has arrived the child's Open has finished, so the attempt below meets a store
  // that is already owned.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  std::string why;
  EXPECT_FALSE(PlayerPrefs::Open(file_, why)) << "the child owns it";
  kill(child, SIGKILL);
  // kill only sends the signal. Waiting until the child is gone makes sure its hold on the store
  // has ended before the last Open.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(PlayerPrefs::Open(file_, why)) << why;
}

// Another program holding the file's write lock: changes wait in memory instead of stalling the
// caller, are read back at once, and reach the file in their last state once the lock is gone.
TEST_F(PlayerPrefsTest, ChangesWaitOutAnotherProgramsLockAndNoneIsLost) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("gone", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::SetInt("a", 3);
  PlayerPrefs::DeleteKey("gone");
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // Four calls leave three waiting changes: both writes to "a" count as one, and the deletion of
  // "gone" counts too.
  EXPECT_EQ(PlayerPrefs::WaitingChanges(), 3u);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 1) << "said once, not per change";
  EXPECT_FALSE(PlayerPrefs::Flush(std::chrono::milliseconds(250))) << "still locked";

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(PlayerPrefs::Flush(std::chrono::seconds(10)));
  EXPECT_EQ(PlayerPrefs::WaitingChanges(), 0u);
  std::vector<std::string> rows;
  char* err = nullptr;
  sqlite3_exec(
      other, "SELECT key || '=' || value FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        // A callback without captures can be passed to the C function, so the vector comes in
        // through the void pointer. Returning 0 asks for the next row; anything else would stop
        // the query.
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &rows, &err);
  if (err) ADD_FAILURE() << err;
  sqlite3_close(other);
  // "a" has its last value, the 2 in between left no trace, and the missing "gone" shows that the
  // deletion was written too.
  EXPECT_EQ(rows, (std::vector<std::string>{"a=3", "b=x"}));
}

TEST_F(PlayerPrefsTest, ChangesStillWaitingAtCloseAreNamedInAnError) {
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  // This is written before the lock is taken, so "a" must not be among the changes named at Close.
  PlayerPrefs::SetInt("a", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefs::SetInt("level", 4);
  LogCapture log;
  // The lock is still held here, so Close has to give up on "level" and say so.
  PlayerPrefs::Close();
  EXPECT_TRUE(log.Contains("1 change could not be written: 'level'"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeReachedIsLeftAloneAndValuesStayInMemory) {
  fs::create_directory(file_);  // something the store cannot be opened as, but must not be moved
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open(file_));
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(log.Contains(file_.string()));
  EXPECT_TRUE(CorruptCopies().empty());
  EXPECT_TRUE(fs::is_directory(file_));

  PlayerPrefs::SetInt("coins", 9);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
  // The capture began before Open, so this covers both the failed open and the SetInt after it.
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << "the failed open already said values stay in memory";
}

}  // namespace
