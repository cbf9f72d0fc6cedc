// UnitData lookups: hits, misses with their messages, duplicates and the level fallback.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/UnitData.h"

namespace {

class UnitDataLookups : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs and destroyed after TearDown, so the
  // component lives inside a running engine. Reset comes first so that no instance from an earlier
  // test is seen.
  void SetUp() override {
    UnitData::Reset();
    UnitDataCatalogue c;
    // Two records share one type on purpose: only their names tell which one a lookup picked.
    c.Abilitys = {{AbilityType::Healing, "a", "b", "first", ""}, {AbilityType::Healing, "c", "d", "second", ""}};
    c.Supports = {{SupportType::Type_1, 12, 0.9f, SupportPosition::p_1}};
    c.Pets = {{PetType::Cat_1, "cat_orange"}};
    c.Trains = {{TrainType::Type_2, "Steel Bastion", 3000, SkillType::Skill_2, "skin"}};
    c.Enemys = {{EnemyType::g1, 8, 70}};
    c.Skills = {{SkillType::Skill_1, 200, 30.f, "icon", 500, 3, 30.f}};
    c.Guns = {{GunType::Type_2, 25, 3.3f, "", "", "AR gun", "", ""}};
    for (int n : {3, 1, 2}) c.Levels.push_back({n, "[]"});
    data = engine::GameObject::Create("UnitData")->AddComponent<UnitData>();
    data->SetCatalogue(std::move(c));
  }
  void TearDown() override { UnitData::Reset(); }

  engine::Engine engine;
  UnitData* data = nullptr;
};

TEST_F(UnitDataLookups, HitsReturnTheFirstMatchingRecord) {
  // A fatal check, because the next line dereferences the result.
  ASSERT_NE(data->GetDataAbility(AbilityType::Healing), nullptr);
  EXPECT_EQ(data->GetDataAbility(AbilityType::Healing)->pw_name, "first");
  EXPECT_EQ(data->GetDataSupport(SupportType::Type_1)->baseDame, 12);
  EXPECT_EQ(data->GetDataPet(PetType::Cat_1)->skeletonSkin, "cat_orange");
  EXPECT_EQ(data->GetDataTrain(TrainType::Type_2)->skillType, SkillType::Skill_2);
  EXPECT_EQ(data->GetDataEnemy(EnemyType::g1)->hp, 70);
  EXPECT_EQ(data->GetDataSkill(SkillType::Skill_1)->price, 500);
  EXPECT_EQ(data->GetDataOldGun(GunType::Type_2)->gunName, "AR gun");
  EXPECT_EQ(data->GetDataLevels(2)->levelNum, 2);
}

TEST_F(UnitDataLookups, MissesLogTheirMessageAndReturnNull) {
  struct Case {
    const char* message;
    // The getters return pointers to different record types; wrapping each in a lambda that
    // answers a bool lets one table hold them all. The lambdas capture nothing, so they convert to
    // a plain function pointer.
    bool (*lookup)(UnitData*);
  };
  const Case cases[] = {
      {"ability null", [](UnitData* d) { return d->GetDataAbility(AbilityType::MultiShot) == nullptr; }},
      {"support null", [](UnitData* d) { return d->GetDataSupport(SupportType::Type_3) == nullptr; }},
      {"pet null", [](UnitData* d) { return d->GetDataPet(PetType::Dog_2) == nullptr; }},
      {"train null", [](UnitData* d) { return d->GetDataTrain(TrainType::Type_1) == nullptr; }},
      {"enemy null", [](UnitData* d) { return d->GetDataEnemy(EnemyType::b3) == nullptr; }},
      {"Skill null", [](UnitData* d) { return d->GetDataSkill(SkillType::Skill_2) == nullptr; }},
      {"gun null", [](UnitData* d) { return d->GetDataOldGun(GunType::Type_1) == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new capture for each row, so the count of one entry below covers this lookup alone.
    engine::LogCapture log;
    EXPECT_TRUE(c.lookup(data));
    // Must stop the test on failure, since entry 0 is read next.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].first, engine::LogLevel::Error);
    EXPECT_EQ(log.entries()[0].second, c.message);
  }
}

TEST_F(UnitDataLookups, AnUnknownLevelNumberGivesTheLastRecordSilently) {
  engine::LogCapture log;
  // The array is in the order 3, 1, 2: the last record, not the highest number, stands in.
  EXPECT_EQ(data->GetDataLevels(21)->levelNum, 2);
  EXPECT_EQ(data->GetDataLevels(0)->levelNum, 2);
  // The capture has been open since before both lookups, so this covers 21 and 0 together: the
  // fallback is not treated as an error.
  EXPECT_EQ(log.entries().size(), 0u);

  // With an empty catalogue there is no last record to fall back on, so this is the case where a
  // level lookup does return null and logs.
  data->SetCatalogue({});
  EXPECT_EQ(data->GetDataLevels(1), nullptr);
  EXPECT_TRUE(log.Contains("level null"));
}

}  // namespace
