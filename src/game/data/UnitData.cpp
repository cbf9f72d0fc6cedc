#include "game/data/UnitData.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The first record whose key equals `key`, or null with `missMessage` logged as an error.
template <class Record, class Key, class KeyOf>
const Record* Find(const std::vector<Record>& records, Key key, KeyOf keyOf, const char* missMessage) {
  for (const Record& r : records)
    if (keyOf(r) == key) return &r;
  engine::Debug::LogError("{}", missMessage);
  return nullptr;
}

}  // namespace

void UnitData::Awake() {
  // Only a root object can be kept across loads; the singleton creates its own root.
  if (gameObject()->transform()->parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
  if (loaded_ || engine::Application::contentPath().empty()) return;
  ContentIssues issues;
  LoadContent(engine::Application::contentPath(), issues);
  for (const ContentIssue& issue : issues) engine::Debug::LogError("{}", issue.ToString());
}

void UnitData::SetCatalogue(UnitDataCatalogue catalogue) {
  data_ = std::move(catalogue);
  loaded_ = true;
}

bool UnitData::LoadContent(const std::filesystem::path& contentDir, ContentIssues& issues) {
  size_t before = issues.size();
  SetCatalogue(UnitDataLoader::Load(contentDir, issues));
  return issues.size() == before;
}

const AbilityBtnType* UnitData::GetDataAbility(AbilityType idAbility) const {
  return Find(
      data_.Abilitys, idAbility, [](const AbilityBtnType& r) { return r.type; }, "ability null");
}

const SupportUnit* UnitData::GetDataSupport(SupportType _sp) const {
  return Find(
      data_.Supports, _sp, [](const SupportUnit& r) { return r.type; }, "support null");
}

const PetUnit* UnitData::GetDataPet(PetType _pet) const {
  return Find(
      data_.Pets, _pet, [](const PetUnit& r) { return r.type; }, "pet null");
}

const ::LevelData* UnitData::GetDataLevels(int levelNum) const {
  for (const ::LevelData& r : data_.Levels)
    if (r.levelNum == levelNum) return &r;
  // The last record stands in for numbers past the end of the campaign. With no records at all
  // there is nothing to return; content validation refuses to start the game in that case.
  if (data_.Levels.empty()) {
    engine::Debug::LogError("level null");
    return nullptr;
  }
  return &data_.Levels.back();
}

const TrainUnit* UnitData::GetDataTrain(TrainType train) const {
  return Find(
      data_.Trains, train, [](const TrainUnit& r) { return r.type; }, "train null");
}

const EnemyUnit* UnitData::GetDataEnemy(EnemyType enemy) const {
  return Find(
      data_.Enemys, enemy, [](const EnemyUnit& r) { return r.type; }, "enemy null");
}

const SkillsData* UnitData::GetDataSkill(SkillType _skill) const {
  return Find(
      data_.Skills, _skill, [](const SkillsData& r) { return r.skillType; }, "Skill null");
}

const GunUnit* UnitData::GetDataOldGun(GunType gunType) const {
  return Find(
      data_.Guns, gunType, [](const GunUnit& r) { return r.type; }, "gun null");
}
