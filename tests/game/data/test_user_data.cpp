// The player record: its operations, its stored text and loading it back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/LoadData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UserDataJson.h"
#include "sdk/AnalyticsSink.h"

using engine::PlayerPrefs;

namespace {

// Written out by hand from the record's layout: Type_2 train with attack level 2 and hit-point
// level 3, supports Type_3 then Type_1, gun Type_1 at level 3 rank 1 (step 8), gun Type_2
// equipped at level 2, gun Type_3 locked.
constexpr std::string_view kPlayedRecord =
    R"({"listSupportUnlocked":[2,0],)"
    R"("Train":{"TrainType":1,"TrainHp":3098,"TrainDamage":400,"TrainShield":2.0,"TrainLevelAtk":2,"TrainLevelHp":3},)"
    R"("coin":1234,"curentLevelNum":7,"petCoin":56,"Guns":[)"
    R"({"HasUnlock":true,"Equipp":false,"GunData":{"GunType":0,"GunLevel":3,"GunRank":1},"Damage":59,"SpeedShoot":376.0},)"
    R"({"HasUnlock":true,"Equipp":true,"GunData":{"GunType":1,"GunLevel":2,"GunRank":0},"Damage":30,"SpeedShoot":87.0},)"
    R"({"HasUnlock":false,"Equipp":false,"GunData":{"GunType":2,"GunLevel":0,"GunRank":0},"Damage":20,"SpeedShoot":200.0}],)"
    R"("GunEquipped":{"HasUnlock":true,"Equipp":true,"GunData":{"GunType":1,"GunLevel":2,"GunRank":0},"Damage":30,"SpeedShoot":87.0}})";

// The text a new player's record must produce, compared byte for byte, so the order of members and
// the decimal place in 100.0 count. Only the first gun is unlocked, and GunEquipped repeats that
// gun's entry in full.
constexpr std::string_view kFreshRecord =
    R"({"listSupportUnlocked":[],)"
    R"("Train":{"TrainType":0,"TrainHp":3000,"TrainDamage":200,"TrainShield":2.0,"TrainLevelAtk":0,"TrainLevelHp":0},)"
    R"("coin":0,"curentLevelNum":1,"petCoin":0,"Guns":[)"
    R"({"HasUnlock":true,"Equipp":true,"GunData":{"GunType":0,"GunLevel":0,"GunRank":0},"Damage":15,"SpeedShoot":100.0},)"
    R"({"HasUnlock":false,"Equipp":false,"GunData":{"GunType":1,"GunLevel":0,"GunRank":0},"Damage":25,"SpeedShoot":30.0},)"
    R"({"HasUnlock":false,"Equipp":false,"GunData":{"GunType":2,"GunLevel":0,"GunRank":0},"Damage":20,"SpeedShoot":200.0}],)"
    R"("GunEquipped":{"HasUnlock":true,"Equipp":true,"GunData":{"GunType":0,"GunLevel":0,"GunRank":0},"Damage":15,"SpeedShoot":100.0}})";

// Each test gets its own store file: CTest runs tests as parallel processes.
class UserDataTest : public ::testing::Test {
 protected:
  // The record is a static that outlives each test, so it is replaced with a fresh one here. A
  // store left by an aborted run is removed before opening, or its values would be read.
  void SetUp() override {
    file_ = testsupport::UniquePath("rules_prefs", ".sqlite");
    std::filesystem::remove(file_);
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    GameData::userData = UserData{};
  }
  void TearDown() override {
    // The store is closed before its files go. SQLite keeps its write-ahead log and shared memory
    // beside the database under the two suffixes, so all three names are removed.
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
  }
  static std::string Stored() { return PlayerPrefs::GetString("userdata"); }

  std::filesystem::path file_;
};

// The expected texts are handwritten and not produced by Write, so a mistake shared by reader and
// writer cannot cancel itself out.
TEST_F(UserDataTest, StoredTextRoundTripsByteForByte) {
  for (std::string_view text : {kPlayedRecord, kFreshRecord}) {
    PlayerPrefs::SetString("userdata", text);
    LoadData::LoadUserData();
    // Writes to the same key the text was loaded from, so Stored() now shows the writer's output
    // and no longer the text set above.
    GameData::userData.Save();
    EXPECT_EQ(Stored(), text);
  }
  const UserData& r = GameData::userData;  // the fresh record, loaded last
  EXPECT_EQ(r.curentLevelNum, 1);
  ASSERT_NE(r.GunEquipped(), nullptr);
  EXPECT_EQ(r.GunEquipped()->GunData.GunType, GunType::Type_1);
}

TEST_F(UserDataTest, LoadedMembersReplaceDefaults) {
  PlayerPrefs::SetString("userdata", kPlayedRecord);
  LoadData::LoadUserData();
  const UserData& r = GameData::userData;
  EXPECT_EQ(r.coin, 1234);
  EXPECT_EQ(r.petCoin, 56);
  EXPECT_EQ(r.curentLevelNum, 7);
  EXPECT_EQ(r.listSupportUnlocked, (std::vector<SupportType>{SupportType::Type_3, SupportType::Type_1}));
  EXPECT_EQ(r.Train.TrainType, TrainType::Type_2);
  // Stored levels and ranks count from 0 and the names from 1: level 3 is lv4, and rank 1 is
  // gun_rank_2.
  EXPECT_EQ(r.Train.TrainLevelHp, TrainLevelHP::train_Hp_lv4);
  EXPECT_EQ(r.Guns[0].GunData.GunRank, GunRank::gun_rank_2);
  // Addresses are compared: the equipped gun is the entry in the list itself, not a separate copy
  // that could drift from it.
  EXPECT_EQ(r.GunEquipped(), &r.Guns[1]);
}

TEST_F(UserDataTest, DerivedMembersAreRecomputedNotTrusted) {
  std::string older(kFreshRecord);
  // The value occurs twice, in the gun list and again in GunEquipped. The replaced text is 11
  // characters long, and the new one no longer matches the search, so the loop ends.
  for (auto pos = older.find("\"Damage\":15"); pos != std::string::npos; pos = older.find("\"Damage\":15"))
    older.replace(pos, 11, "\"Damage\":999");
  PlayerPrefs::SetString("userdata", older);
  LoadData::LoadUserData();
  // Damage is worked out from the gun's type, level and rank, so the 999 in the text has no
  // effect, and the next save writes 15 again in both places.
  EXPECT_EQ(GameData::userData.Guns[0].Damage(), 15);
  GameData::userData.Save();
  EXPECT_EQ(Stored(), kFreshRecord);
}

TEST_F(UserDataTest, MissingRecordStartsFreshWithoutSaving) {
  // Loading alone must not create the key: a player who changes nothing leaves no record behind.
  LoadData::LoadUserData();
  EXPECT_FALSE(PlayerPrefs::HasKey("userdata"));
  EXPECT_EQ(UserDataJson::Write(GameData::userData), kFreshRecord);
}

TEST_F(UserDataTest, UnreadableRecordIsKeptAsideAndEveryDamagedTextStays) {
  // In contrast to the damaged members further down, nothing of these records can be used: the
  // text does not parse, or it is not an object.
  struct Case {
    std::string text;
    std::string named;  // what the error message must name
  };
  const Case cases[] = {
      {"{\"coin\":12,", "not JSON"},
      {R"({"coin":1e400})", "number overflow"},
      {R"({"coin":1,"coin":2})", "duplicate key \"coin\""},
      {"null", "(record)"},
  };
  // The copies pile up on purpose. Case 0 is kept under the plain key and the later ones under .2,
  // .3 and .4, so the index is needed to know the expected name.
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.text);
    // A leftover value in memory: the load has to replace the whole record with a fresh one, not
    // merely leave the old one standing.
    GameData::userData.coin = 77;
    PlayerPrefs::SetString("userdata", c.text);
    // Cleared for each case, since a notice from the case before would otherwise satisfy the check
    // below.
    SettingsKeys::saveNotice.Delete();
    engine::LogCapture log;
    LoadData::LoadUserData();
    const std::string key = n == 0 ? "userdata.corrupt" : "userdata.corrupt." + std::to_string(n + 1);
    EXPECT_EQ(PlayerPrefs::GetString(key), c.text) << "no earlier copy is replaced";
    EXPECT_EQ(Stored(), c.text) << "nothing is overwritten until the next change";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("userdata")) << "names the key";
    EXPECT_TRUE(log.Contains(c.named));
    EXPECT_TRUE(log.Contains(key));
    EXPECT_EQ(UserDataJson::Write(GameData::userData), kFreshRecord);
    EXPECT_EQ(SettingsKeys::saveNotice.Get(), SettingsKeys::kSaveUnreadable);
  }
  EXPECT_EQ(PlayerPrefs::GetString("userdata.corrupt"), cases[0].text);
  // The store still holds the last damaged text, so this is a second load of the same damage. It
  // has to recognise its copy under .4 and add no fifth.
  LoadData::LoadUserData();
  EXPECT_FALSE(PlayerPrefs::HasKey("userdata.corrupt.5")) << "a text already kept is not kept twice";
}

TEST_F(UserDataTest, DamagedMembersStartFreshAndTheRestOfTheRecordIsKept) {
  struct Case {
    std::string from, to;                     // one change to the played record's text
    std::string named;                        // the member the error names
    std::function<void(UserData&)> expected;  // the played record, repaired
  };
  // A repair that does nothing means the record should come out as it was played. That holds when
  // the fresh value equals the played one, such as the shield of 2.0, or when only surplus goes:
  // [2,9,2,"x",0] loses the unknown 9, the repeated 2 and the text, leaving [2,0]. In the last
  // case the old train object is moved under an unknown member to keep the text valid JSON.
  const Case cases[] = {
      {R"("coin":1234)", R"("coin":-3)", "coin", [](UserData& r) { r.coin = 0; }},
      {R"("coin":1234)", R"("coin":"lots")", "coin", [](UserData& r) { r.coin = 0; }},
      {R"("coin":1234)", R"("coin":3000000000)", "coin", [](UserData& r) { r.coin = 0; }},
      {R"("petCoin":56)", R"("petCoin":-1)", "petCoin", [](UserData& r) { r.petCoin = 0; }},
      {R"("curentLevelNum":7)", R"("curentLevelNum":99999)", "curentLevelNum",
       [](UserData& r) { r.curentLevelNum = 1; }},
      {R"("curentLevelNum":7)", R"("curentLevelNum":-3)", "curentLevelNum", [](UserData& r) { r.curentLevelNum = 1; }},
      {R"("GunLevel":3)", R"("GunLevel":2000000000)", "Guns[0].GunData.GunLevel",
       [](UserData& r) { r.Guns[0].GunData.GunLevel = GunLevel::gun_lv1; }},
      {R"("GunRank":1)", R"("GunRank":7)", "Guns[0].GunData.GunRank",
       [](UserData& r) { r.Guns[0].GunData.GunRank = GunRank::gun_rank_1; }},
      {R"("HasUnlock":true,"Equipp":false)", R"("HasUnlock":1,"Equipp":false)", "Guns[0].HasUnlock", [](UserData&) {}},
      // A gun of no known type is dropped: its slot gets a fresh gun, and the first unlocked
      // gun is equipped in place of the dropped one.
      {R"("GunType":1)", R"("GunType":4)", "Guns[1].GunData.GunType",
       [](UserData& r) {
         // Copied from a new record, so the slot holds a locked Type_2 at its lowest level; the
         // played gun's level is lost with its type.
         r.Guns[1] = UserData{}.Guns[1];
         // Gun 0 is unlocked in the played record and comes first, so it takes over. Leaving
         // nobody equipped would leave the run without a gun.
         r.Guns[0].Equipp = true;
       }},
      {R"("Equipp":true,"GunData":{"GunType":1)", R"("Equipp":false,"GunData":{"GunType":1)", "no equipped gun",
       [](UserData& r) {
         // GunEquipped in the same text still shows this gun as equipped; the flags in the list
         // decide, not that copy.
         r.Guns[1].Equipp = false;
         r.Guns[0].Equipp = true;
       }},
      {R"("TrainType":1)", R"("TrainType":5)", "Train.TrainType",
       [](UserData& r) { r.Train.TrainType = TrainType::Type_1; }},
      {R"("TrainLevelAtk":2)", R"("TrainLevelAtk":15)", "Train.TrainLevelAtk",
       [](UserData& r) { r.Train.TrainLevelAtk = TrainLevelAtk::train_Atk_lv1; }},
      // Bad hit points come from the formula of the train's level (3098 at level 3).
      {R"("TrainHp":3098)", R"("TrainHp":-100)", "Train.TrainHp", [](UserData&) {}},
      {R"("TrainShield":2.0)", R"("TrainShield":"NaN")", "Train.TrainShield", [](UserData&) {}},
      {R"("TrainShield":2.0)", R"("TrainShield":-1.0)", "Train.TrainShield", [](UserData&) {}},
      {R"("listSupportUnlocked":[2,0])", R"("listSupportUnlocked":[2,9,2,"x",0])", "listSupportUnlocked[1]",
       [](UserData&) {}},
      {R"("Train":{)", R"("Train":7,"x":{)", "Train", [](UserData& r) { r.Train = ::Train{}; }},
  };
  PlayerPrefs::SetString("userdata", kPlayedRecord);
  LoadData::LoadUserData();
  // A copy by value, because every case loads over the global record. Each expectation starts from
  // this baseline and applies one repair.
  const UserData played = GameData::userData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text(kPlayedRecord);
    // Guards the table against changes to the played text: replacing at npos would throw instead
    // of naming the case.
    ASSERT_NE(text.find(c.from), std::string::npos);
    // Only the first occurrence changes. For a gun that is its entry in the list, while its
    // repetition in GunEquipped stays intact and must not rescue the damaged value.
    text.replace(text.find(c.from), c.from.size(), c.to);
    // With the earlier copy gone, each case's text lands under the plain key and not under a
    // numbered one.
    PlayerPrefs::DeleteKey("userdata.corrupt");
    SettingsKeys::saveNotice.Delete();
    PlayerPrefs::SetString("userdata", text);
    engine::LogCapture log;
    LoadData::LoadUserData();
    UserData expected = played;
    c.expected(expected);
    // Both records go through the writer, so one comparison covers every stored member, including
    // those the damage should not have touched.
    EXPECT_EQ(UserDataJson::Write(GameData::userData), UserDataJson::Write(expected));
    // The full text is kept even though most of it could be used, so the lost value can still be
    // looked up.
    EXPECT_EQ(PlayerPrefs::GetString("userdata.corrupt"), text);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.named));
    EXPECT_EQ(SettingsKeys::saveNotice.Get(), SettingsKeys::kSaveRepaired);
  }
}

TEST_F(UserDataTest, ARecordStoredUnderAnotherTypeIsStillLoadedAndItsTextKept) {
  PlayerPrefs::SetString("userdata", kPlayedRecord);
  // The store is closed before a second connection edits the file, so the change is made behind no
  // open handle and is seen on reopening.
  PlayerPrefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // Only the type column changes; the text itself stays whole. That is why the load can still
  // recover every value.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET type = 'int' WHERE key = 'userdata'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(PlayerPrefs::Open(file_));
  // Confirms the set-up: the store no longer recognises the key as text, so an ordinary lookup
  // would treat the player as new.
  ASSERT_FALSE(PlayerPrefs::HasKey("userdata"));

  engine::LogCapture log;
  LoadData::LoadUserData();
  EXPECT_EQ(GameData::userData.coin, 1234);
  EXPECT_EQ(GameData::userData.curentLevelNum, 7);
  EXPECT_EQ(PlayerPrefs::GetString("userdata.corrupt"), kPlayedRecord);
  EXPECT_TRUE(log.Contains("not marked as text"));
  EXPECT_EQ(SettingsKeys::saveNotice.Get(), SettingsKeys::kSaveRepaired);
  // Any operation that saves would do. Storing the record again marks the row as text, and the
  // stored text then equals the record in memory.
  GameData::userData.ChangeCoin(1);
  EXPECT_EQ(UserDataJson::Write(GameData::userData), Stored()) << "the next save mends the row";
}

TEST_F(UserDataTest, MissingMembersKeepFreshValuesAndGunsAreKeptOnePerType) {
  // Gun type 2 is Type_3, and it stands alone in the list. It must end up at index 2, with fresh
  // guns filling indices 0 and 1, because other code reaches guns by that position. Level 4 reads
  // as gun_lv5.
  PlayerPrefs::SetString("userdata",
                         R"({"coin":5,"Guns":[{"HasUnlock":true,"GunData":{"GunType":2,"GunLevel":4}}],"extra":1})");
  engine::LogCapture log;
  LoadData::LoadUserData();
  const UserData& r = GameData::userData;
  EXPECT_EQ(r.coin, 5);
  EXPECT_EQ(r.curentLevelNum, 1);
  ASSERT_EQ(r.Guns.size(), 3u);
  EXPECT_TRUE(r.Guns[0].Equipp) << "a fresh Type_1 fills the missing slot";
  EXPECT_TRUE(r.Guns[2].HasUnlock);
  EXPECT_EQ(r.Guns[2].GunData.GunLevel, GunLevel::gun_lv5);
  EXPECT_EQ(r.Guns[1].GunData.GunType, GunType::Type_2);
  EXPECT_TRUE(log.Contains("Guns"));
}

TEST_F(UserDataTest, BalancesClampAndEveryChangeSaves) {
  UserData& r = GameData::userData;
  // 200 - 500 would be -300; the balance stops at 0, and the stored text already shows that
  // without an explicit Save.
  r.ChangeCoin(200);
  r.ChangeCoin(-500);
  EXPECT_EQ(r.coin, 0);
  EXPECT_NE(Stored().find("\"coin\":0,"), std::string::npos);
  // Two additions of 2,000,000,000 make 4,000,000,000, beyond what a 32-bit int holds, so the sum
  // must be limited before it is stored.
  r.ChangeCoin(2'000'000'000);
  r.ChangeCoin(2'000'000'000);
  EXPECT_EQ(r.coin, 2'147'483'647) << "a huge reward must not wrap into an empty balance";
  r.ChangeCoinPet(30);
  r.ChangeCoinPet(-31);
  EXPECT_EQ(r.petCoin, 0);
  EXPECT_NE(Stored().find("\"petCoin\":0,"), std::string::npos);
}

TEST_F(UserDataTest, PetCoinChangesAreReportedAsEarnOrSpend) {
  // The process id keeps parallel test processes out of each other's folder. The path is set
  // before the engine is created, so its systems start with it.
  engine::Application::SetPersistentDataPath(file_.parent_path() / ("rules_profile_" + std::to_string(::getpid())));
  engine::Engine engine;
  GameData::userData.ChangeCoinPet(40);
  // A change of 0 is reported as spending: only an amount above 0 counts as earning. The event
  // carries the signed change, not the new balance.
  GameData::userData.ChangeCoinPet(0);
  GameData::userData.ChangeCoinPet(-10);
  std::vector<std::string> events;
  for (const sdk::LoggedEvent& e : engine.System<sdk::AnalyticsSink>().recent())
    events.push_back(e.name + " " + e.params.dump());
  EXPECT_EQ(events, (std::vector<std::string>{R"(earn_virtual_currency {"petCoin":40})",
                                              R"(spend_virtual_currency {"petCoin":0})",
                                              R"(spend_virtual_currency {"petCoin":-10})"}));
  std::filesystem::remove_all(engine::Application::persistentDataPath());
  // The path is a process-wide setting, so it is emptied again for the tests that follow.
  engine::Application::SetPersistentDataPath({});
}

TEST_F(UserDataTest, LevelStopsAtTheLastAndStillSaves) {
  UserData& r = GameData::userData;
  r.curentLevelNum = 19;
  r.ChangeLevel();
  EXPECT_EQ(r.curentLevelNum, 20);
  // With the key removed, its return after the next call proves that ChangeLevel saves even when
  // the level cannot rise.
  PlayerPrefs::DeleteKey("userdata");
  r.ChangeLevel();
  EXPECT_EQ(r.curentLevelNum, 20);
  EXPECT_NE(Stored().find("\"curentLevelNum\":20"), std::string::npos);
}

TEST_F(UserDataTest, GunOperationsOnLockedGunsFailAndChangeNothing) {
  UserData& r = GameData::userData;
  engine::LogCapture log;
  // In the fresh record Type_2 is locked, so all three operations are refused, each with its own
  // message.
  EXPECT_FALSE(r.UpgradeGun(GunType::Type_2));
  EXPECT_FALSE(r.UpRankGun(GunType::Type_2));
  EXPECT_FALSE(r.ResetLevelGun(GunType::Type_2));
  EXPECT_FALSE(r.UnlockGun(GunType::Type_1)) << "already unlocked";
  EXPECT_TRUE(log.Contains("upgrade level gun false"));
  EXPECT_TRUE(log.Contains("uprank level gun false"));
  EXPECT_TRUE(log.Contains("reset level gun false"));
  EXPECT_TRUE(log.Contains("unlock gun false"));
  // The store was empty at the start, so the absence of the key shows that no refused call saved.
  EXPECT_FALSE(PlayerPrefs::HasKey("userdata")) << "nothing changed, nothing saved";

  EXPECT_TRUE(r.UnlockGun(GunType::Type_2));
  EXPECT_TRUE(r.UpgradeGun(GunType::Type_2));
  EXPECT_TRUE(r.UpgradeGun(GunType::Type_2));
  EXPECT_TRUE(r.UpRankGun(GunType::Type_2));
  // Step 7 comes from two level upgrades on top of one rank, which counts for five steps: 5 + 2.
  // The rank-up therefore keeps the level.
  EXPECT_EQ(r.Guns[1].Damage(), StaticValue::AtkGun(GunType::Type_2, 7));
  EXPECT_TRUE(r.ResetLevelGun(GunType::Type_2));
  // Resetting returns the level to the first but leaves the rank earned above.
  EXPECT_EQ(r.Guns[1].GunData.GunLevel, GunLevel::gun_lv1);
  EXPECT_EQ(r.Guns[1].GunData.GunRank, GunRank::gun_rank_2);
}

TEST_F(UserDataTest, EquippingIgnoresTheLockButNeverLeavesNoGun) {
  UserData& r = GameData::userData;
  // Type_3 is still locked in a fresh record, yet equipping it works and takes the flag from gun
  // 0, so one gun is equipped at a time.
  EXPECT_TRUE(r.EquippGun(GunType::Type_3));
  EXPECT_EQ(r.GunEquipped(), &r.Guns[2]);
  EXPECT_FALSE(r.Guns[0].Equipp);

  engine::LogCapture log;
  EXPECT_FALSE(r.EquippGun(GunType::Type_4)) << "the record holds no Type_4";
  // The refused call must leave the previous choice alone; clearing the flags before looking for
  // the new gun would break this.
  EXPECT_EQ(r.GunEquipped(), &r.Guns[2]);
  EXPECT_TRUE(log.Contains("ko ton tai gun"));

  // The operations do not produce this state, so it is forced by hand to see what readers get: a
  // null pointer with an error logged, and null in the stored text.
  for (Gun& g : r.Guns) g.Equipp = false;
  EXPECT_EQ(r.GunEquipped(), nullptr);
  EXPECT_TRUE(log.Contains("loi ko ton tai gun equipp!"));
  EXPECT_NE(UserDataJson::Write(r).find("\"GunEquipped\":null}"), std::string::npos);
}

TEST_F(UserDataTest, TrainUpgradesFollowTheFormulas) {
  UserData& r = GameData::userData;
  r.UpgradeAtkCar();
  r.UpgradeHpCar();
  r.UpgradeHpCar();
  // One attack upgrade takes 200 to 300. Two hit-point upgrades take 3000 to 3064, and a third
  // would give the 3098 of the played record.
  EXPECT_EQ(r.Train.TrainDamage, 300);
  EXPECT_EQ(r.Train.TrainHp, 3064);
  r.UnlockCar2();
  EXPECT_EQ(r.Train.TrainType, TrainType::Type_2);
  // Changing the train alters its type only. Type_3 is stored as 2, and the upgraded hit points
  // and damage stay with it.
  r.ChangeCar(TrainType::Type_3);
  EXPECT_NE(Stored().find(R"("Train":{"TrainType":2,"TrainHp":3064,"TrainDamage":300,)"), std::string::npos);
}

TEST_F(UserDataTest, SupportsAreAddedOnce) {
  UserData& r = GameData::userData;
  EXPECT_TRUE(r.AddSupposrt(SupportType::Type_3));
  // Removed so that its absence after the second add shows that nothing was written.
  PlayerPrefs::DeleteKey("userdata");
  EXPECT_FALSE(r.AddSupposrt(SupportType::Type_3));
  EXPECT_FALSE(PlayerPrefs::HasKey("userdata")) << "a refused add saves nothing";
  EXPECT_EQ(r.listSupportUnlocked.size(), 1u);
  EXPECT_TRUE(r.CheckUnlockedSupport(SupportType::Type_3));
  EXPECT_FALSE(r.CheckUnlockedSupport(SupportType::Main));
}

TEST_F(UserDataTest, SettingsReadTheirDefaultsWhenMissing) {
  EXPECT_EQ(SettingsKeys::AdsGun(GunType::Type_2).key, "ads_gun_Type_2");
  // Nothing has been stored yet, so 3 is the setting's own default and not a saved value.
  EXPECT_EQ(SettingsKeys::AdsGun(GunType::Type_2).Get(), 3);
  EXPECT_EQ(SettingsKeys::ads_buy_car.Get(), 3);
  EXPECT_EQ(SettingsKeys::DayClaimed(7).key, "Day_7_claimed");
  EXPECT_TRUE(SettingsKeys::isVibration.IsOn());
  SettingsKeys::isVibration.Set(false);
  EXPECT_FALSE(SettingsKeys::isVibration.IsOn());
  // Written past the setting's own Set, to give it a number that Set(bool) is not shown to use.
  PlayerPrefs::SetInt("isBgm", 2);
  EXPECT_FALSE(SettingsKeys::isBgm.IsOn()) << "any value but 1 is off";

  EXPECT_FALSE(SettingsKeys::isShowTutorialStartGame.IsSet());
  // The flag is accepted in two forms: an integer 1 stored from outside, and the text "true" that
  // its own Set writes. Both have to keep reading as set.
  PlayerPrefs::SetInt("isShowTutorialStartGame", 1);  // how the developer panel marks it
  EXPECT_TRUE(SettingsKeys::isShowTutorialStartGame.IsSet());
  SettingsKeys::isShowTutorialStartGame.Set();
  EXPECT_EQ(PlayerPrefs::GetString("isShowTutorialStartGame"), "true");
}

TEST(UserDataJsonFloat, WritesShortestRoundTripWithDecimalPlace) {
  struct Case {
    float value;
    const char* text;
  };
  // A whole number keeps one decimal place, 2 becoming 2.0. Small values switch to exponent form
  // between 0.0001 and 1E-05, with a capital E and at least two exponent digits. Changing any of
  // this would break the byte-for-byte comparison of stored records.
  const Case cases[] = {{2.f, "2.0"},         {100.f, "100.0"},       {0.f, "0.0"},        {-3.f, "-3.0"},
                        {5.0429f, "5.0429"},  {0.1f, "0.1"},          {0.0001f, "0.0001"}, {1e-5f, "1E-05"},
                        {1.5e20f, "1.5E+20"}, {123456.5f, "123456.5"}};
  for (const Case& c : cases) {
    // AppendFloat adds to the string it is given, so each case starts with an empty one.
    std::string out;
    UserDataJson::AppendFloat(c.value, out);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
