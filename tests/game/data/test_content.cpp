// The shipped content validates and keeps the campaign's shape; broken content is reported with
// file, member and reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "TestSupport.h"
#include "engine/physics/LayerMask.h"
#include "game/data/ContentValidator.h"
#include "game/data/UnitData.h"
#include "game/data/UnitDataCatalogue.h"

namespace fs = std::filesystem;

namespace {

// Joins the issues one per line, so that a failed check prints everything the validator found. An
// empty list gives an empty string.
std::string Describe(const ContentIssues& issues) {
  std::string out;
  for (const ContentIssue& i : issues) out += i.ToString() + "\n";
  return out;
}

TEST(ShippedContent, ValidatesWithoutProblems) {
  ContentValidator::Report report = ContentValidator::ValidateFolder(RW_CONTENT_DIR);
  EXPECT_TRUE(report.ok()) << Describe(report.issues);
  // The catalogue, the twenty levels and the sounds, plus the engine's files that exist so far.
  EXPECT_GE(report.filesChecked, 22);
  engine::LayerMask::ResetToBuiltIn();  // validation installed the shipped layer table
}

// The campaign's design rules, so that retuning the numbers cannot quietly break them.
TEST(ShippedContent, CampaignKeepsItsBossesStationsAndRisingSize) {
  // Loads through the loader directly, without a UnitData component or an engine. Any issue stops
  // the test here, because the sums below would mean little on a partly read catalogue.
  ContentIssues issues;
  UnitDataCatalogue c = UnitDataLoader::Load(RW_CONTENT_DIR, issues);
  ASSERT_TRUE(issues.empty()) << Describe(issues);
  ASSERT_EQ(c.Levels.size(), 20u);

  // Collects, for each boss type, the set of levels it appears in. A set makes several waves of
  // the same boss in one level count once.
  std::map<EnemyType, std::set<int>> bossLevels;
  long long previousHp = 0;
  for (const LevelData& level : c.Levels) {
    SCOPED_TRACE("level " + std::to_string(level.levelNum));
    std::vector<PhaseData> phases = level.ListPhase();
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back().type, PhaseType::Boss);
    bool station = false;
    // Summed over all waves of all phases as amount times hit points, for example three g2 at 110
    // each add 330. It is 64 bits wide, and the amount is cast before the multiplication so that
    // the product is too.
    long long hp = 0;
    for (const PhaseData& p : phases) {
      station = station || p.type == PhaseType::FixTrain;
      for (const TurnData& t : p.turns) {
        // This relies on the order of EnemyType: b1 and everything declared after it count as
        // bosses. A new ordinary enemy appended behind b1 would be counted here as a boss.
        if (t.enemyType >= EnemyType::b1) bossLevels[t.enemyType].insert(level.levelNum);
        for (const EnemyUnit& e : c.Enemys)
          if (e.type == t.enemyType) hp += static_cast<long long>(t.amountEnemy) * e.hp;
      }
    }
    // An equality and not an implication: level 1 must have no station, and every level from 2 on
    // must have at least one.
    EXPECT_EQ(station, level.levelNum >= 2);
    // Nominal hit points per level only grow (level scaling comes on top).
    EXPECT_GE(hp, previousHp);
    // Compared with the level just before in the catalogue's order, so the check also depends on
    // the levels being listed in ascending order. Equal totals pass.
    previousHp = hp;
  }
  // operator[] creates an empty set for a boss that no level uses, so a missing boss shows up as a
  // failed comparison with its expected levels.
  EXPECT_EQ(bossLevels[EnemyType::b4], (std::set<int>{1, 5, 10, 15}));
  EXPECT_EQ(bossLevels[EnemyType::b1], (std::set<int>{1, 3, 10}));
  EXPECT_EQ(bossLevels[EnemyType::b3], (std::set<int>{20}));
  EXPECT_GE(bossLevels[EnemyType::b2].size(), 4u);
  // count() is used here because operator[] would insert the key and make the answer 1.
  EXPECT_EQ(bossLevels.count(EnemyType::b5), 0u);
}

TEST(ShippedContent, UnitDataLoadsFromTheContentFolder) {
  engine::Engine engine;
  // Clears any earlier instance, so the one fetched next belongs to the engine of this test. The
  // Reset at the end runs while that engine is still alive.
  UnitData::Reset();
  UnitData* data = UnitData::Instance();
  ContentIssues issues;
  EXPECT_TRUE(data->LoadContent(RW_CONTENT_DIR, issues)) << Describe(issues);
  EXPECT_EQ(data->GetDataOldGun(GunType::Type_2)->gunName, "AR gun");
  EXPECT_EQ(data->GetDataOldGun(GunType::Type_3)->gunName, "Gatling gun");
  EXPECT_EQ(data->GetDataAbility(AbilityType::Big_Increase_damage)->type, AbilityType::Big_Increase_damage);
  EXPECT_FALSE(data->GetDataAbility(AbilityType::MultiShot)->pw_name.empty());
  // Walks the whole catalogue, not a sample, so an ability added later without a description fails
  // here too.
  for (const AbilityBtnType& ability : data->catalogue().Abilitys)
    EXPECT_FALSE(ability.description.empty()) << ability.pw_name << " says nothing of what it does";
  EXPECT_EQ(data->GetDataLevels(20)->levelNum, 20);
  UnitData::Reset();
}

// A copy of the shipped content in a scratch folder, for breaking one thing at a time.
class BrokenContent : public ::testing::Test {
 protected:
  // The folder is emptied first because fs::copy, without an overwrite option, fails on files that
  // already exist. Working on a copy leaves the shipped folder untouched whatever a test breaks.
  void SetUp() override {
    dir = testsupport::UniquePath("broken_content");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(RW_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Every validation of a folder may install that folder's layer table, which is shared by the
    // process, so it has to be put back before another test runs.
    engine::LayerMask::ResetToBuiltIn();
  }

  // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
  // the statement, before any validation reads the file.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  std::string Read(const std::string& file) {
    std::ifstream in(dir / file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Changes the first occurrence only, so the searched text must be long enough to hit the
  // intended record. If the shipped content is reworded, the assertion prints the text it no
  // longer found. A failed assertion leaves this helper, not the calling test.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(file, text.replace(at, from.size(), to));
  }
  // The report holds an issue with exactly this file and member, whose reason contains `reason`.
  ::testing::AssertionResult Reports(const std::string& file, const std::string& member, const std::string& reason) {
    // Validates the whole folder anew at each call, so several Reports in a row all see the
    // current state of the files. On failure the full report is part of the message.
    ContentValidator::Report report = ContentValidator::ValidateFolder(dir);
    for (const ContentIssue& i : report.issues)
      if (i.file == file && i.member == member && i.reason.find(reason) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not reported; the report was:\n" << Describe(report.issues);
  }

  fs::path dir;
};

TEST_F(BrokenContent, CatalogueProblemsNameTheRecordMember) {
  // Renaming hp to hpp must give two issues, one for the unknown member and one for the missing
  // hp. Indices in member paths count from 0, so g2 is Enemys[1].
  Replace("catalogue.json", R"({"type": "g2", "baseDame": 12, "hp": 110})",
          R"({"type": "g2", "baseDame": 12, "hpp": 110})");
  // Likewise one edit with two effects: the record itself has an unknown type, and the list as a
  // whole then lacks s3.
  Replace("catalogue.json", R"({"type": "s3", "baseDame": 24)", R"({"type": "s9", "baseDame": 24)");
  // A number where an enum name is expected; the complaint is about the kind of value, before its
  // meaning.
  Replace("catalogue.json", R"("position": "p_3")", R"("position": 2)");
  Replace("catalogue.json", R"({"type": "Type_2", "name": "Steel Bastion", "baseHp": 3000, "skillType": "Skill_2")",
          R"({"type": "Type_2", "name": "Steel Bastion", "baseHp": -5, "skillType": "Skill_2")");
  EXPECT_TRUE(Reports("catalogue.json", "Enemys[1].hpp", "unknown member"));
  EXPECT_TRUE(Reports("catalogue.json", "Enemys[1].hp", "missing"));
  EXPECT_TRUE(Reports("catalogue.json", "Enemys[6].type", "unknown value \"s9\""));
  EXPECT_TRUE(Reports("catalogue.json", "Supports[2].position", "must be a string"));
  EXPECT_TRUE(Reports("catalogue.json", "Trains[1].baseHp", "out of range"));
  // The bad s3 record has no usable type, so the catalogue lacks s3.
  EXPECT_TRUE(Reports("catalogue.json", "Enemys", "no record for s3"));
}

TEST_F(BrokenContent, MissingAndDuplicateRecordsAreReported) {
  // The comma after the record is removed with it, which keeps the file valid JSON. Otherwise a
  // parse error would hide the missing record.
  Replace("catalogue.json", R"({"type": "Cat_1", "skeletonSkin": "cat_1"},)", "");
  // Renaming the second skill makes Skill_1 appear twice and Skill_2 not at all, so one change
  // exercises both checks.
  Replace("catalogue.json", R"("skillType": "Skill_2", "damage": 0)", R"("skillType": "Skill_1", "damage": 0)");
  EXPECT_TRUE(Reports("catalogue.json", "Pets", "no record for Cat_1"));
  EXPECT_TRUE(Reports("catalogue.json", "Skills[1].skillType", "a second record for Skill_1"));
  // Trains Type_2 and Type_3 carry the shield, which now has no record.
  EXPECT_TRUE(Reports("catalogue.json", "Skills", "no record for Skill_2"));
}

TEST_F(BrokenContent, BrokenAndMissingPicturesNameTheirFile) {
  // The g element is still open when </svg> arrives, which is what the reported reason describes.
  // Problems with a whole picture file carry an empty member.
  Write("art/enemy/g1.svg", "<svg viewBox=\"0 0 64 96\"><g><circle r=\"3\"/></svg>");
  // A picture named by the catalogue is reported at the record that names it, while the awake
  // star, which no record names, is reported under its own path.
  fs::remove(dir / "art/ability/healing.svg");
  fs::remove(dir / "art/fx/awake_star.svg");
  EXPECT_TRUE(Reports("art/enemy/g1.svg", "", "not a usable SVG picture: </svg> closes nothing"));
  // The screens' bursts name their pictures in code; the file they would miss is named.
  EXPECT_TRUE(
      Reports("art/fx/awake_star.svg", "", "missing or not a usable SVG: the gun awake's star burst (fxAwake)"));
  // Two abilities draw that icon; both records are named.
  EXPECT_TRUE(Reports("catalogue.json", "Abilitys[0].image", "no picture art/ability/healing.svg"));
  EXPECT_TRUE(Reports("catalogue.json", "Abilitys[1].image", "no picture art/ability/healing.svg"));
}

TEST_F(BrokenContent, ALookWithoutItsPictureNamesWhatDressesIt) {
  // Each removed picture is found by another route: from a type name, a pet's skin, a rig's skin
  // in clips.json, an outfit list, or the scenery of a scene. The report must point to the place
  // that asks for the picture, so a maintainer knows what would be drawn without it.
  for (const char* file :
       {"art/train/Type_2.svg", "art/pet/dog_1.svg", "art/gun/Type_3/skin-rank2.svg",
        "art/banana_cat/costume_banana_green.svg", "art/scenery/palm.svg", "art/scenery/far_peaks.svg",
        "art/scenery/field_ash.svg"})
    fs::remove(dir / file);
  EXPECT_TRUE(Reports("catalogue.json", "Trains[1].type", "no picture art/train/Type_2.svg"));
  EXPECT_TRUE(Reports("catalogue.json", "Pets[3].skeletonSkin", "no picture art/pet/dog_1.svg"));
  EXPECT_TRUE(
      Reports("clips.json", "rigs.gun_Type_3.skeleton.skins.skin-rank2", "no picture art/gun/Type_3/skin-rank2.svg"));
  EXPECT_TRUE(
      Reports("scenes/gold.json", "bananaCat.skinOutFit[2]", "no picture art/banana_cat/costume_banana_green.svg"));
  EXPECT_TRUE(Reports("scenes/gold.json", "scenery.pieces[6].picture", "no picture art/scenery/palm.svg"));
  EXPECT_TRUE(Reports("scenes/normal.json", "scenery[2].pieces[2]", "no picture art/scenery/far_peaks.svg"));
  EXPECT_TRUE(Reports("scenes/normal.json", "scenery[3].pieces[1]", "no picture art/scenery/field_ash.svg"));
}

TEST_F(BrokenContent, LevelProblemsNameTheLevelFile) {
  // Valid JSON with nothing in it: the text parses, so the complaint is about the level and not
  // the syntax.
  Write("levels/level_04.json", "[]");
  // The outer array is never closed, so nothing in this file can be addressed by member and the
  // issue has an empty one.
  Write("levels/level_05.json",
        R"([{"type": 1, "turns": [{"enemyType": 0, "amountEnemy": 3, "startPositonType": 2}],)");
  // Four faults in one file: an environment out of range and a wave without a start position in
  // phase 0, no waves in phase 1, and enemy 12 in phase 2. All four must be reported, so checking
  // may not stop at the first.
  Write("levels/level_06.json",
        R"([{"type": 1, "environmentType": 7, "turns": [{"enemyType": 0, "amountEnemy": 3}]},
            {"type": 2, "turns": []}, {"type": 3, "turns": [{"enemyType": 12, "amountEnemy": 1, "startPositonType": 1}]}])");
  // The set of level files is checked both ways: a gap at 7 is an error, and so is a file for
  // level 21 that no campaign level uses.
  fs::remove(dir / "levels/level_07.json");
  Write("levels/level_21.json", "[]");
  EXPECT_TRUE(Reports("levels/level_04.json", "", "the level has no phase"));
  EXPECT_TRUE(Reports("levels/level_05.json", "", "not valid JSON"));
  EXPECT_TRUE(Reports("levels/level_06.json", "[0].environmentType", "value 7 is out of range"));
  EXPECT_TRUE(Reports("levels/level_06.json", "[0].turns[0].startPositonType", "missing"));
  EXPECT_TRUE(Reports("levels/level_06.json", "[1].turns", "never end"));
  EXPECT_TRUE(Reports("levels/level_06.json", "[2].turns[0].enemyType", "gold-mode boss"));
  EXPECT_TRUE(Reports("levels/level_07.json", "", "not found"));
  EXPECT_TRUE(Reports("levels/level_21.json", "", "not a campaign level file"));
}

TEST_F(BrokenContent, SoundProblemsNameTheSound) {
  // A misspelt sound name is reported twice, once as the unknown name and once as the sound that
  // is now missing.
  Replace("sounds.json", R"("button": {"length": 0.08)", R"("buton": {"length": 0.08)");
  Replace("sounds.json", R"({"wave": "square", "frequency": 440, "start": 0.0, "duration": 0.45)",
          R"({"wave": "squar", "frequency": 440, "start": 0.0, "duration": 0.45)");
  // Only the sound's length is shortened, but the issue is placed at voice 0, because it is the
  // voice that no longer fits into the sound.
  Replace("sounds.json", R"("gun_3": {"length": 0.06)", R"("gun_3": {"length": 0.01)");
  EXPECT_TRUE(Reports("sounds.json", "sounds.buton", "unknown sound"));
  EXPECT_TRUE(Reports("sounds.json", "sounds.button", "missing"));
  EXPECT_TRUE(Reports("sounds.json", "sounds.bg.voices[2].wave", "unknown value \"squar\""));
  EXPECT_TRUE(Reports("sounds.json", "sounds.gun_3.voices[0]", "must lie within the sound's length"));
}

TEST_F(BrokenContent, EngineFilesAreCheckedThroughTheirOwnLoaders) {
  // The loader's own wording is left open: the check below asks only that some issue with a reason
  // is filed under layers.json.
  Replace("layers.json", R"({"number": 0, "name": "Default")", R"({"number": 40, "name": "Default")");
  ContentValidator::Report report = ContentValidator::ValidateFolder(dir);
  ASSERT_FALSE(report.ok());
  bool found = false;
  for (const ContentIssue& i : report.issues) found = found || (i.file == "layers.json" && !i.reason.empty());
  EXPECT_TRUE(found) << Describe(report.issues);
}

TEST_F(BrokenContent, EveryFileTheGameReadsIsRequiredAndReadStrictly) {
  // Each damage goes into the file's first object, so it is the first thing its loader meets.
  struct Damage {
    const char* name;
    const char* inserted;  // after the first '{'; null: the file is removed
    const char* reported;
  };
  const Damage damages[] = {
      {"a number no double holds", R"("n": 1e400, )", "number overflow parsing '1e400'"},
      {"a key given twice", R"("k": 0, "k": 1, )", "duplicate key \"k\""},
      {"the file missing", nullptr, "not found"},
  };
  // One level stands for all twenty here. Every other file in the list is read by a loader of its
  // own or checked by name, and a file newly read by the game belongs in this list.
  const char* files[] = {"catalogue.json", "levels/level_03.json", "sounds.json",
                         "clips.json",     "layers.json",          "scenes/normal.json"};
  for (const char* file : files) {
    // Held in memory because one of the damages deletes the file, and each round must end with the
    // original back in place.
    const std::string original = Read(file);
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(file) + ", " + d.name);
      if (d.inserted) {
        std::string text = original;
        // The inserted text ends in a comma, so the object's old members follow it correctly and
        // the planted damage is the only one. In a level file the first brace belongs to the first
        // phase, inside the outer array.
        text.insert(text.find('{') + 1, d.inserted);
        Write(file, text);
      } else {
        fs::remove(dir / file);
      }
      ContentValidator::Report report = ContentValidator::ValidateFolder(dir);
      // Other files may report follow-up problems, so it is enough that one issue names this file
      // with the expected reason.
      bool named = false;
      for (const ContentIssue& i : report.issues)
        named = named || (i.file == file && i.reason.find(d.reported) != std::string::npos);
      EXPECT_TRUE(named) << Describe(report.issues);
      // Without this the next damage would be stacked on the previous one, and a removed file
      // would stay missing.
      Write(file, original);
    }
  }
  // Shows that all the restoring worked, and so that each failure above came from its own damage
  // and not from a leftover.
  EXPECT_TRUE(ContentValidator::ValidateFolder(dir).ok());
}

TEST_F(BrokenContent, StartUpRefusesWithTheProblemsInItsMessage) {
  std::string message;
  // The untouched copy must pass first; otherwise the refusal below could have some other cause.
  EXPECT_TRUE(ContentValidator::CheckBeforeStart(dir, message));
  // An empty object parses, so start-up is refused for the missing members. The message lists each
  // problem as file, member and reason, separated by colons.
  Write("catalogue.json", "{}");
  EXPECT_FALSE(ContentValidator::CheckBeforeStart(dir, message));
  EXPECT_NE(message.find("The game cannot start"), std::string::npos);
  EXPECT_NE(message.find("catalogue.json: Enemys: missing"), std::string::npos) << message;
}

}  // namespace

namespace {

TEST_F(BrokenContent, NamesOneFileTakesFromAnotherMustExistThere) {
  // The new skin name is a well-formed string, so only a comparison with another file's contents
  // can find it wrong.
  Replace("catalogue.json", R"("skeletonSkin": "cat_1")", R"("skeletonSkin": "cat_orange")");
  Replace("scenes/normal.json", R"("orthographicSize": 11)", R"("orthographicSize": "eleven")");
  // One validation has to yield both problems: a fault in the catalogue must not keep the scene
  // from being checked, or the other way round.
  ContentValidator::Report report = ContentValidator::ValidateFolder(dir);
  bool pet = false, scene = false;
  for (const ContentIssue& i : report.issues) {
    pet = pet || (i.file == "catalogue.json" && i.member == "Pets[0].skeletonSkin" &&
                  i.reason.find("cat_orange") != std::string::npos);
    // Only the scene's file name is compared; member and reason are left open.
    scene = scene || i.file.find("normal.json") != std::string::npos;
  }
  EXPECT_TRUE(pet) << Describe(report.issues);
  EXPECT_TRUE(scene) << Describe(report.issues);
}

}  // namespace
