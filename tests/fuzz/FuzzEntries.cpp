/*
 * Feeds raw text to each JSON loader and aborts the process when a promise about the result is
 * broken. The record entry goes furthest: it checks the accepted record field by field, then
 * writes it, reads it back and writes it again. Other entries check that a refusal carries a
 * reason or that the output stays within bounds, and two merely run the parser, where a crash or
 * an escaping exception is the failure. Callers reach the entries by name through the target table
 * and may set the current input first, so that the abort message can cite it.
 */
#include "fuzz/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/animation/ClipTable.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/SoundBank.h"
#include "game/core/StaticValue.h"
#include "game/data/LevelData.h"
#include "game/data/UnitDataCatalogue.h"
#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"
#include "game/scenes/NormalSceneLayout.h"

namespace fuzz {

std::string currentInput;

namespace {

// Aborts rather than throws, so no handler up the stack can swallow a broken rule.
void Require(bool rule, const char* what) {
  if (rule) return;
  std::fprintf(stderr, "fuzz: broken rule: %s%s%s\n", what, currentInput.empty() ? "" : ", on ", currentInput.c_str());
  std::abort();
}

// Loaders log what they refuse; thousands of inputs a second need no log.
struct Quiet {
  Quiet() { engine::Debug::SetMinimumLevel(engine::LogLevel::Error); }
};
// Constructed during static initialisation, so the log level is already raised when an entry is
// called from main or later.
const Quiet quiet;

// Both ends count: 0 to 14 admits fifteen values.
bool InRange(int value, int min, int max) { return value >= min && value <= max; }

// The rules the record reader promises for whatever it accepts.
void RequireSoundRecord(const UserData& r) {
  Require(r.coin >= 0 && r.petCoin >= 0, "balances are not negative");
  Require(InRange(r.curentLevelNum, 1, StaticValue::level_end), "level is 1 to 20");
  Require(r.Guns.size() == 3, "three guns");
  int equipped = 0;
  for (size_t i = 0; i < r.Guns.size(); ++i) {
    const GunData& g = r.Guns[i].GunData;
    // A negative type turns into a huge size_t here and fails the comparison as well.
    Require(static_cast<size_t>(g.GunType) == i, "gun at the index of its type");
    Require(InRange(static_cast<int>(g.GunLevel), 0, 14) && InRange(static_cast<int>(g.GunRank), 0, 2),
            "gun level and rank in range");
    equipped += r.Guns[i].Equipp ? 1 : 0;
  }
  Require(equipped == 1, "one gun equipped");
  Require(InRange(static_cast<int>(r.Train.TrainType), 0, 2), "train type");
  Require(
      InRange(static_cast<int>(r.Train.TrainLevelAtk), 0, 14) && InRange(static_cast<int>(r.Train.TrainLevelHp), 0, 14),
      "train levels");
  Require(r.Train.TrainHp > 0 && r.Train.TrainDamage >= 0 && r.Train.TrainShield >= 0.f, "train values");
  for (size_t i = 0; i < r.listSupportUnlocked.size(); ++i) {
    Require(InRange(static_cast<int>(r.listSupportUnlocked[i]), 0, 3), "support type");
    // Compares each entry with those before it: for types 2, 0, 2 the third meets the first and
    // aborts.
    for (size_t j = 0; j < i; ++j) Require(r.listSupportUnlocked[j] != r.listSupportUnlocked[i], "supports once each");
  }
}

}  // namespace

void Record(std::string_view text) {
  UserData record;
  std::string error;
  std::vector<std::string> damage;
  if (!UserDataJson::Read(text, record, error, damage)) {
    Require(!error.empty(), "a refused record says why");
    return;
  }
  RequireSoundRecord(record);
  // What was read is saved as a text that reads back the same, with no damage.
  const std::string saved = UserDataJson::Write(record);
  UserData again;
  // An accepted text may still have reported damage, which must not count against the second read.
  damage.clear();
  Require(UserDataJson::Read(saved, again, error, damage) && damage.empty(), "a saved record reads back clean");
  // Comparing the two texts covers whatever Write emits, without a field-by-field equality.
  Require(UserDataJson::Write(again) == saved, "a saved record round-trips");
}

void Level(std::string_view text) {
  ContentIssues issues;
  std::vector<PhaseData> phases = LevelData::ParsePhases(text, &issues);
  // The bound holds per phase: ten bytes of text may not yield eleven turns.
  for (const PhaseData& p : phases) Require(p.turns.size() <= text.size(), "no more waves than the text can hold");
}

void Catalogue(std::string_view text) {
  UnitDataCatalogue catalogue;
  ContentIssues issues;
  UnitDataLoader::ParseCatalogue(text, "catalogue.json", catalogue, issues);
}

void Sounds(std::string_view text) {
  ContentIssues issues;
  SoundBank::Parse(text, "sounds.json", issues);
}

void Clips(std::string_view text) {
  std::string error;
  if (!engine::ClipTable::Parse(text, "clips.json", error)) Require(!error.empty(), "a refused clip table says why");
}

void Layers(std::string_view text) {
  std::string error;
  if (!engine::LayerMask::LoadJson(text, "layers.json", &error)) Require(!error.empty(), "refused layers say why");
  // The layer table outlives the call, so it is restored after accepted and refused texts alike;
  // otherwise one input would influence the next.
  engine::LayerMask::ResetToBuiltIn();
}

void Scenes(std::string_view text) {
  NormalSceneLayout layout;
  ContentIssues issues;
  if (!NormalSceneLayout::Parse(text, "scenes/normal.json", layout, issues))
    Require(!issues.empty(), "a refused layout says why");
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets{
      {"record", Record}, {"level", Level},   {"catalogue", Catalogue}, {"sounds", Sounds},
      {"clips", Clips},   {"layers", Layers}, {"scenes", Scenes},
  };
  return targets;
}

}  // namespace fuzz
