/*
 * Collects the problems of a content folder in one Report, so that designers see them together
 * instead of one per run. ValidateFolder loads the catalogue and applies the record and level
 * rules, then checks the sounds and the engine files. The clip table from CheckEngineFiles is lent
 * to the skin, scene and art checks, which skip their rig lookups when it is null. CheckArt
 * gathers the ids of usable pictures before CheckLooks searches them. CheckBeforeStart turns a
 * list that is not empty into the text that refuses the start.
 */
#include "game/data/ContentValidator.h"

#include <fmt/format.h>

#include <set>

#include "engine/animation/ClipTable.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/ContentFiles.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SvgCheck.h"
#include "game/audio/SoundBank.h"
#include "game/data/RecordEnumNames.h"
#include "game/data/UnitDataCatalogue.h"
#include "game/data/UnitEnumNames.h"
#include "game/scenes/GoldSceneLayout.h"
#include "game/scenes/NormalSceneLayout.h"
#include "game/scenes/ScreenBursts.h"

namespace {

// A wave bigger than this is a typo: it would keep spawning for minutes.
constexpr int kMaxEnemiesPerWave = 500;

// Reports a second record for a key that already has one, and every key of `required` without one.
template <class Record, class Key, class KeyOf>
void CheckKeys(const std::vector<Record>& records, std::string_view array, const std::vector<Key>& required,
               KeyOf keyOf, std::string_view keyMember, ContentIssues& issues) {
  // Keys are stored as integers, so the same code serves every enumeration. With the types A, B, A
  // the record at index 2 is reported and the one at index 0 stands.
  std::set<int> seen;
  for (size_t i = 0; i < records.size(); ++i) {
    Key key = keyOf(records[i]);
    // insert() gives false in `second` when the key was already there, so the index in the message
    // is that of the later record.
    if (!seen.insert(static_cast<int>(key)).second)
      issues.push_back({std::string(UnitDataLoader::kCatalogueFile), fmt::format("{}[{}].{}", array, i, keyMember),
                        fmt::format("a second record for {}: lookups always return the first one", EnumName(key))});
  }
  // This needs the complete `seen` set from the loop above. With no records at all, each required
  // key is reported.
  for (Key key : required)
    if (!seen.count(static_cast<int>(key)))
      issues.push_back({std::string(UnitDataLoader::kCatalogueFile), std::string(array),
                        fmt::format("no record for {}, which the game looks up", EnumName(key))});
}

template <class E>
std::vector<E> AllOf(std::initializer_list<E> except = {}) {
  // The list comes from the name table, so a name added there becomes required without a change
  // here. With `first` 0 and three names the values are 0, 1 and 2; excepting 0 leaves 1 and 2.
  std::vector<E> all;
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
    E e = static_cast<E>(EnumNames<E>::first + static_cast<int>(i));
    bool skip = false;
    for (E x : except) skip = skip || x == e;
    if (!skip) all.push_back(e);
  }
  return all;
}

// The engine loaders report "<file>: <member>: <reason>"; split that back into its parts.
ContentIssue FromLoaderError(std::string_view file, std::string error) {
  // For the file "clips.json", the text "clips.json: rigs.pet: no bones" becomes the member
  // "rigs.pet" and the reason "no bones". Without the split, the file name would appear twice in
  // the printed issue.
  std::string prefix = std::string(file) + ": ";
  if (error.starts_with(prefix)) error.erase(0, prefix.size());
  ContentIssue issue{std::string(file), "", error};
  size_t colon = error.find(": ");
  // Text before the first colon counts as a member only if it has no space. "bad token: x"
  // therefore stays whole as the reason, and the member stays empty.
  if (colon != std::string::npos && error.substr(0, colon).find(' ') == std::string::npos) {
    issue.member = error.substr(0, colon);
    issue.reason = error.substr(colon + 2);
  }
  return issue;
}

}  // namespace

// Each array has its own list of required keys, matching what the game looks up. Second records
// are reported for all keys, including those that are not required. The rules need only the loaded
// arrays, not the files.
void ContentValidator::CheckCatalogue(const UnitDataCatalogue& c, ContentIssues& issues) {
  // None is shown as a heal and needs no record of its own.
  CheckKeys(
      c.Abilitys, "Abilitys", AllOf<AbilityType>({AbilityType::None}), [](const AbilityBtnType& r) { return r.type; },
      "type", issues);
  // The main gunner reads no record.
  CheckKeys(
      c.Supports, "Supports", AllOf<SupportType>({SupportType::Main}), [](const SupportUnit& r) { return r.type; },
      "type", issues);
  // The pet boss frees Cat_1.
  CheckKeys(
      c.Pets, "Pets", std::vector<PetType>{PetType::Cat_1}, [](const PetUnit& r) { return r.type; }, "type", issues);
  CheckKeys(
      c.Trains, "Trains", AllOf<TrainType>(), [](const TrainUnit& r) { return r.type; }, "type", issues);
  CheckKeys(
      c.Enemys, "Enemys", AllOf<EnemyType>(), [](const EnemyUnit& r) { return r.type; }, "type", issues);
  // The first skill button always shows Skill_1; the second shows the skill of the train.
  std::vector<SkillType> skills{SkillType::Skill_1};
  // The required skills depend on the data: a train that names a skill without a record causes an
  // issue under "Skills", not under "Trains".
  for (const TrainUnit& t : c.Trains) skills.push_back(t.skillType);
  CheckKeys(
      c.Skills, "Skills", skills, [](const SkillsData& r) { return r.skillType; }, "skillType", issues);
  // The upgrade screen shows the three guns the player can own.
  CheckKeys(
      c.Guns, "Guns", std::vector<GunType>{GunType::Type_1, GunType::Type_2, GunType::Type_3},
      [](const GunUnit& r) { return r.type; }, "type", issues);
}

// Parses each level's text again and judges what the waves mean for play, which a check of the
// JSON's shape cannot do.
void ContentValidator::CheckLevels(const UnitDataCatalogue& c, ContentIssues& issues) {
  for (const ::LevelData& level : c.Levels) {
    // The file is named from the record's own number, not from its position in the array.
    std::string file = UnitDataLoader::LevelFileName(level.levelNum);
    auto report = [&](std::string member, std::string reason) {
      issues.push_back({file, std::move(member), std::move(reason)});
    };
    ContentIssues ignored;  // shape problems were reported when the level was loaded
    std::vector<PhaseData> phases = LevelData::ParsePhases(level.s, &ignored);
    if (phases.empty()) {
      // No phases together with entries in `ignored` means the text was malformed, which is
      // already known. Only a text that parsed without problems and still has no phase gives a new
      // issue.
      if (ignored.empty()) report("", "the level has no phase");
      continue;
    }
    for (size_t p = 0; p < phases.size(); ++p) {
      // The total is wider than int, so the amounts of many waves can be added without overflow.
      long long enemies = 0;
      for (size_t t = 0; t < phases[p].turns.size(); ++t) {
        const TurnData& turn = phases[p].turns[t];
        // The third wave of the first phase gives "[0].turns[2]", counted from zero as in the
        // JSON.
        std::string path = fmt::format("[{}].turns[{}]", p, t);
        enemies += turn.amountEnemy;
        // Exactly 500 enemies pass and 501 are reported. The wave has already been added to the
        // phase's total, so an oversized wave does not also make the phase look empty.
        if (turn.amountEnemy > kMaxEnemiesPerWave)
          report(path + ".amountEnemy",
                 fmt::format("{} enemies in one wave (more than {})", turn.amountEnemy, kMaxEnemiesPerWave));
        if (turn.enemyType == EnemyType::b5)
          report(path + ".enemyType", "b5 is the gold-mode boss; level waves cannot spawn it");
        // The spawner keeps its previous entry group when a wave names none; the level's first
        // wave has no previous group.
        if (p == 0 && t == 0 && static_cast<int>(turn.startPositonType) == 0)
          report(path + ".startPositonType", "missing: the level's first wave must say where its enemies enter");
      }
      // A phase ends only when its enemies are all dead.
      if (enemies == 0) report(fmt::format("[{}].turns", p), "the phase has no enemy, so it would never end");
    }
  }
}

// The order matters: the catalogue comes before the checks that read it, and the engine files
// before those that look up rigs.
ContentValidator::Report ContentValidator::ValidateFolder(const std::filesystem::path& contentDir) {
  Report report;
  // Stopping here gives one clear issue instead of one for each file that cannot be read.
  if (!engine::ContentFiles::Exists(contentDir)) {
    report.issues.push_back({contentDir.string(), "", "content folder not found"});
    return report;
  }
  UnitDataCatalogue catalogue = UnitDataLoader::Load(contentDir, report.issues);
  // The catalogue counts as one file and each loaded level as another, so 20 levels add 21.
  report.filesChecked += 1 + static_cast<int>(catalogue.Levels.size());
  CheckCatalogue(catalogue, report.issues);
  CheckLevels(catalogue, report.issues);

  // Only the last part of each path is kept, because it is compared with the names listed inside
  // the level folder.
  std::set<std::string> expected;
  for (int n = 1; n <= UnitDataLoader::kLevelCount; ++n)
    expected.insert(std::filesystem::path(UnitDataLoader::LevelFileName(n)).filename().string());
  for (const std::string& name : engine::ContentFiles::ListFiles(contentDir / UnitDataLoader::kLevelFolder))
    if (!expected.count(name))
      report.issues.push_back({fmt::format("{}/{}", UnitDataLoader::kLevelFolder, name), "",
                               "not a campaign level file (expected level_01.json to level_20.json)"});

  // Loading has to come before the loop below, which searches the issues it adds.
  SoundBank sounds = SoundBank::Load(contentDir, report.issues);
  ++report.filesChecked;
  // Sounds are checked one by one only when the file exists, so a missing file does not bring a
  // long list of missing sounds with it.
  if (engine::ContentFiles::Exists(contentDir / SoundBank::kFile)) {
    for (size_t i = 0; i < SoundBank::kSoundCount; ++i) {
      Sound s = static_cast<Sound>(i);
      if (s == Sound::none || sounds.Find(s)) continue;
      // A sound already reported for a bad member is not reported again as missing.
      std::string member = fmt::format("sounds.{}", EnumName(s));
      // For "sounds.x", an issue on "sounds.x" itself or on "sounds.x.volume" counts as reported.
      // The added dot keeps "sounds.xy" from matching.
      bool reported = false;
      for (const ContentIssue& i : report.issues)
        reported =
            reported || (i.file == SoundBank::kFile && (i.member == member || i.member.starts_with(member + ".")));
      if (!reported)
        report.issues.push_back({std::string(SoundBank::kFile), member, "missing: the game would play silence"});
    }
  }
  // This pointer keeps the table alive while the checks below borrow it through get().
  const std::shared_ptr<const engine::ClipTable> clips = CheckEngineFiles(contentDir, report);
  CheckPetSkins(clips.get(), catalogue, report);
  CheckSceneLayouts(contentDir, clips.get(), report);
  CheckArt(contentDir, clips.get(), catalogue, report);
  return report;
}

// Works in two passes: first it collects the ids of the pictures that can be used, then it looks
// up the ids that the catalogue and the bursts ask for.
void ContentValidator::CheckArt(const std::filesystem::path& contentDir, const engine::ClipTable* clips,
                                const UnitDataCatalogue& catalogue, Report& report) {
  const std::filesystem::path folder = contentDir / kArtFolder;
  std::set<std::string> pictures;
  for (const std::string& path : engine::ContentFiles::ListFilesBelow(folder)) {
    // Other files in the folder are passed over and not counted. The extension is compared
    // exactly, in lower case.
    if (std::filesystem::path(path).extension() != ".svg") continue;
    const std::string file = fmt::format("{}/{}", kArtFolder, path);
    ++report.filesChecked;
    std::string text, error;
    if (!engine::ContentFiles::ReadText(folder / path, text, error)) {
      report.issues.push_back({file, "", error});
      continue;
    }
    if (!engine::SvgCheck::Check(text, error)) {
      report.issues.push_back({file, "", "not a usable SVG picture: " + error});
      continue;
    }
    // The id is the path below the art folder without the four characters of ".svg": "a/b.svg"
    // becomes "a/b".
    pictures.insert(path.substr(0, path.size() - 4));
  }
  // An empty id passes, as the record then names no picture. A broken SVG is reported once for
  // itself and again for each member that uses it, because it never entered `pictures`.
  const auto need = [&](const std::string& id, std::string member) {
    if (id.empty() || pictures.count(id)) return;
    report.issues.push_back({std::string(UnitDataLoader::kCatalogueFile), std::move(member),
                             fmt::format("no picture {}/{}.svg (or it is not a usable SVG)", kArtFolder, id)});
  };
  for (size_t i = 0; i < catalogue.Abilitys.size(); ++i) {
    need(catalogue.Abilitys[i].image, fmt::format("Abilitys[{}].image", i));
    need(catalogue.Abilitys[i].bgImage, fmt::format("Abilitys[{}].bgImage", i));
  }
  for (size_t i = 0; i < catalogue.Skills.size(); ++i) need(catalogue.Skills[i].icon, fmt::format("Skills[{}].icon", i));
  // The screens' bursts name their pictures in code: without the file they would be plain dots.
  for (const ScreenBurstPicture& burst : ScreenBurstPictures())
    if (!pictures.count(burst.picture))
      report.issues.push_back({fmt::format("{}/{}.svg", kArtFolder, burst.picture), "",
                               fmt::format("missing or not a usable SVG: {} draw with it", burst.usedBy)});
  // This has to follow the collecting loop, since CheckLooks takes a picture that is not in the
  // set as missing.
  CheckLooks(contentDir, clips, catalogue, pictures, report);
}

void ContentValidator::CheckLooks(const std::filesystem::path& contentDir, const engine::ClipTable* clips,
                                  const UnitDataCatalogue& catalogue, const std::set<std::string>& pictures,
                                  Report& report) {
  // The file is a parameter because looks come from the catalogue, the clip table and the scenes.
  // Unlike the lookup in CheckArt, an empty id is not excused here.
  const auto need = [&](const std::string& id, std::string_view file, std::string member) {
    if (pictures.count(id)) return;
    report.issues.push_back(
        {std::string(file), std::move(member), fmt::format("no picture {}/{}.svg for this look", kArtFolder, id)});
  };
  const std::string catalogueFile(UnitDataLoader::kCatalogueFile);
  // The picture id is built from the enumerator's name, so renaming a train type also means
  // renaming its SVG.
  for (size_t i = 0; i < catalogue.Trains.size(); ++i)
    need(fmt::format("train/{}", EnumName(catalogue.Trains[i].type)), catalogueFile, fmt::format("Trains[{}].type", i));
  for (size_t i = 0; i < catalogue.Pets.size(); ++i)
    need("pet/" + catalogue.Pets[i].skeletonSkin, catalogueFile, fmt::format("Pets[{}].skeletonSkin", i));

  if (!clips) return;  // missing or broken: already reported by the clip table's own check
  // A gun wears one skin of its rig per rank; the fourth gun has no picture on the train.
  for (const GunUnit& gun : catalogue.Guns) {
    if (gun.type == GunType::Type_4) continue;
    // The enumerator's name gives both the rig and the folder: Type_1 uses the rig "gun_Type_1"
    // and needs "gun/Type_1/<skin>" for each skin of that rig.
    const std::string rigName = fmt::format("gun_{}", EnumName(gun.type));
    if (const auto rig = clips->FindSkeleton(rigName))
      for (const auto& skin : rig->skins)
        need(fmt::format("gun/{}/{}", EnumName(gun.type), skin->name()), kClipsFile,
             fmt::format("rigs.{}.skeleton.skins.{}", rigName, skin->name()));
  }
  // Each environment's strips repeat their picture, named or "scenery/<name>".
  constexpr std::string_view kNormalFile = "scenes/normal.json";
  std::string text, error;
  // The scene is parsed again into a local layout, as CheckSceneLayouts does not hand its own
  // over.
  NormalSceneLayout normal;
  ContentIssues ignored;  // the layouts' own problems are reported by their checks
  if (engine::ContentFiles::ReadText(contentDir / kNormalFile, text, error) &&
      NormalSceneLayout::Parse(text, kNormalFile, normal, ignored))
    for (size_t b = 0; b < normal.scenery.size(); ++b) {
      const SceneryLayout& block = normal.scenery[b];
      auto strip = [&](const ScenePiece& piece, const std::string& member) {
        // A piece with neither a picture nor a name needs no file.
        if (piece.picture.empty() && piece.name.empty()) return;
        // An explicit picture wins over the name. With only the name "hill", the id is
        // "scenery/hill".
        need(piece.picture.empty() ? "scenery/" + piece.name : piece.picture, kNormalFile, member);
      };
      for (size_t i = 0; i < block.pieces.size(); ++i)
        strip(block.pieces[i], fmt::format("scenery[{}].pieces[{}]", b, i));
      // The track follows the same rule as the pieces.
      strip(block.track, fmt::format("scenery[{}].track", b));
    }
  // A banana-cat shows the attachments of the body and outfit it was dressed in.
  constexpr std::string_view kGoldFile = "scenes/gold.json";
  GoldSceneLayout gold;
  const auto rig = clips->FindSkeleton("banana_cat");
  if (!rig || !engine::ContentFiles::ReadText(contentDir / kGoldFile, text, error) ||
      !GoldSceneLayout::Parse(text, kGoldFile, gold, ignored))
    return;
  // A skin that the rig lacks is passed over here, because CheckSceneLayouts reports it. The
  // member points at the skin's entry in the list, so two missing attachments of one skin give two
  // issues with the same member.
  auto dressed = [&](const std::vector<std::string>& names, const char* member) {
    for (size_t i = 0; i < names.size(); ++i)
      if (const engine::Skin* skin = rig->FindSkin(names[i]))
        for (const auto& [key, attachment] : skin->attachments())
          need(attachment, kGoldFile, fmt::format("bananaCat.{}[{}]", member, i));
  };
  dressed(gold.bananaCat.skinBase, "skinBase");
  dressed(gold.bananaCat.skinOutFit, "skinOutFit");
  // Here only an explicit picture is looked up; the name is not turned into an id as in the normal
  // scene.
  for (size_t i = 0; i < gold.scenery.pieces.size(); ++i)
    if (!gold.scenery.pieces[i].picture.empty())
      need(gold.scenery.pieces[i].picture, kGoldFile, fmt::format("scenery.pieces[{}].picture", i));
}

void ContentValidator::CheckPetSkins(const engine::ClipTable* clips, const UnitDataCatalogue& catalogue,
                                     Report& report) {
  // A pet wears the catalogue's skin on the "pet" rig; a name the rig lacks would leave it bare.
  if (!clips) return;  // missing or broken: already reported by the clip table's own check
  // If the table has no such rig, this is null and each pet in the catalogue is reported below.
  auto rig = clips->FindSkeleton("pet");
  for (size_t i = 0; i < catalogue.Pets.size(); ++i) {
    const std::string& skin = catalogue.Pets[i].skeletonSkin;
    if (!rig || !rig->FindSkin(skin))
      report.issues.push_back({std::string(UnitDataLoader::kCatalogueFile), fmt::format("Pets[{}].skeletonSkin", i),
                               fmt::format("the pet rig in {} has no skin '{}'", kClipsFile, skin)});
  }
}

void ContentValidator::CheckSceneLayouts(const std::filesystem::path& contentDir, const engine::ClipTable* clips,
                                         Report& report) {
  // Named from the content folder, as every other file is.
  constexpr std::string_view kFile = "scenes/normal.json";
  // The file is counted before it is read, so a missing one still counts as checked.
  ++report.filesChecked;
  std::string text, error;
  if (!engine::ContentFiles::ReadText(contentDir / kFile, text, error)) {
    report.issues.push_back({std::string(kFile), "", error});
    return;
  }
  // The layout itself is thrown away; parsing it serves to add its problems to the report.
  NormalSceneLayout layout;
  NormalSceneLayout::Parse(text, kFile, layout, report.issues);

  // The gold mode's play scene: the gold buttons lead there from level 4 on.
  constexpr std::string_view kGoldFile = "scenes/gold.json";
  ++report.filesChecked;
  GoldSceneLayout goldLayout;
  if (!engine::ContentFiles::ReadText(contentDir / kGoldFile, text, error)) {
    report.issues.push_back({std::string(kGoldFile), "", error});
    return;
  }
  // After a failed parse the skin lists cannot be relied on, so their names are not looked up.
  if (!GoldSceneLayout::Parse(text, kGoldFile, goldLayout, report.issues)) return;
  // A banana-cat dresses in skins of its rig; a name the rig lacks would leave it bare.
  if (!clips) return;  // missing or broken: already reported by the clip table's own check
  auto rig = clips->FindSkeleton("banana_cat");
  // One missing rig makes every listed name an issue; otherwise only the names it lacks are
  // reported, each with its index in the list.
  auto check = [&](const std::vector<std::string>& names, const char* member) {
    for (size_t i = 0; i < names.size(); ++i)
      if (!rig || !rig->FindSkin(names[i]))
        report.issues.push_back({std::string(kGoldFile), fmt::format("bananaCat.{}[{}]", member, i),
                                 fmt::format("the banana_cat rig in {} has no skin '{}'", kClipsFile, names[i])});
  };
  check(goldLayout.bananaCat.skinBase, "skinBase");
  check(goldLayout.bananaCat.skinOutFit, "skinOutFit");
}

std::shared_ptr<const engine::ClipTable> ContentValidator::CheckEngineFiles(const std::filesystem::path& contentDir,
                                                                           Report& report) {
  std::shared_ptr<const engine::ClipTable> clips;
  // Gives both engine files the same steps: count, read, then load. An error from reading is kept
  // whole as the reason, while one from a loader is split into member and reason by
  // FromLoaderError.
  auto check = [&](std::string_view file, auto&& load) {
    std::string text, error;
    ++report.filesChecked;
    if (!engine::ContentFiles::ReadText(contentDir / file, text, error)) {
      report.issues.push_back({std::string(file), "", error});
    } else if (!load(text, error)) {
      report.issues.push_back(FromLoaderError(file, error));
    }
  };
  // The loader stores its result in the outer `clips`, which stays null if the file cannot be read
  // or parsed. Callers have to allow for that.
  check(kClipsFile, [&](const std::string& text, std::string& error) {
    clips = engine::ClipTable::Parse(text, kClipsFile, error);
    return clips != nullptr;
  });
  check(kLayersFile, [](const std::string& text, std::string& error) {
    return engine::LayerMask::LoadJson(text, kLayersFile, &error);
  });
  return clips;
}

// `message` is written only when the check fails; on success it keeps what the caller had in it.
bool ContentValidator::CheckBeforeStart(const std::filesystem::path& contentDir, std::string& message) {
  Report report = ValidateFolder(contentDir);
  if (report.ok()) return true;
  // The ending follows the count: "1 problem:" but "3 problems:".
  message = fmt::format("The game cannot start: the content in {} has {} problem{}:", contentDir.string(),
                        report.issues.size(), report.issues.size() == 1 ? "" : "s");
  for (const ContentIssue& issue : report.issues) message += "\n  " + issue.ToString();
  return false;
}
