#include "engine/persistence/PlayerPrefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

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
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir_);
  }

  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-") &&
          !entry.path().filename().string().ends_with("-wal"))
        found.push_back(entry.path());
    return found;
  }

  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningWithTheirTypes) {
  const std::string awkwardKey = "name'); DROP TABLE prefs; --";
  const std::string binaryValue("a\0b\"c'\n", 7);
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetString(awkwardKey, binaryValue);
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
  EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "on"), "on");
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, AValueSurvivesTheProcessBeingKilledRightAfterSet) {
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
    for (;;) pause();
  }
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
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"foreign database",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    for (auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    c.make(file_);
    const std::string original = ReadFile(file_);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("moved to"));
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0]) == original) << "the moved file must keep every byte";
    EXPECT_EQ(copies[0].filename().string().size(), std::string("prefs.sqlite.corrupt-20240101-120000").size());

    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  }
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
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << "the failed open already said values stay in memory";
}

}  // namespace
