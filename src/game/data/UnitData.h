#pragma once
// The read-only unit catalogue: abilities, supports, pets, trains, enemies, skills, guns and the
// level records, filled from content/catalogue.json and content/levels/ (UnitDataLoader) when the
// start-up scene creates it, and kept across scene loads. Lookups that miss log a short error
// ("enemy null") and return null; a level number without a record yields the last level record.
// Posts and hears no events.

#include <filesystem>

#include "game/data/ContentIssue.h"
#include "game/data/UnitDataCatalogue.h"
#include "game/util/Singleton.h"

class UnitData : public Singleton<UnitData> {
 public:
  void Awake() override;

  // Replaces every array (tests, tools, or a catalogue loaded elsewhere).
  void SetCatalogue(UnitDataCatalogue catalogue);
  // Loads the catalogue and the levels under `contentDir`; the problems found are appended to
  // `issues` (the records that could be read are kept). True when there were none.
  bool LoadContent(const std::filesystem::path& contentDir, ContentIssues& issues);
  bool isLoaded() const { return loaded_; }
  const UnitDataCatalogue& catalogue() const { return data_; }

  const AbilityBtnType* GetDataAbility(AbilityType idAbility) const;
  const SupportUnit* GetDataSupport(SupportType _sp) const;
  const PetUnit* GetDataPet(PetType _pet) const;
  const ::LevelData* GetDataLevels(int levelNum) const;
  const TrainUnit* GetDataTrain(TrainType train) const;
  const EnemyUnit* GetDataEnemy(EnemyType enemy) const;
  const SkillsData* GetDataSkill(SkillType _skill) const;
  const GunUnit* GetDataOldGun(GunType gunType) const;

 private:
  UnitDataCatalogue data_;
  bool loaded_ = false;
};
