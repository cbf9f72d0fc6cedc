/*
 * Puts the process-wide state into a known condition before each enemy, support or pet test and
 * offers helpers to populate the scene. SetUp opens a fresh settings store, resets the shared
 * singletons, loads content into them and registers the prefabs. After that a test calls MakeTrain
 * for a target and SpawnEnemy for attackers taken from the pool, and reads the death count from a
 * listener placed in the scene. TearDown restores the layers and removes the store.
 */
#pragma once
// Shared set-up of the enemy, support and pet tests: a seeded engine, a throw-away settings store,
// the shipped layers, clips and sounds, a small catalogue of known values, the combat, enemy and
// ally prefabs, and a bare train with strike points and boarding paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"

namespace foes_test {

// Counts the ENEMY_DIE posts it hears.
class DeathCounter : public engine::Behaviour {
 public:
  int deaths = 0;
  // Registers on enabling, so the counter listens as soon as the component is added to an active
  // object.
  void OnEnable() override {
    EventDispatcherExtension::RegisterListener(this, EventID::ENEMY_DIE,
                                               EventListener::Bind<&DeathCounter::Heard>(this));
  }
  void Heard(engine::Component*, void*) { ++deaths; }
};

class FoesTest : public testsupport::GameTest {
 protected:
  FoesTest() : GameTest(engine::EngineSettings{0.02f, 0.33333334f, 11}) {}

  void SetUp() override {
    prefsFile = testsupport::UniquePath("foes", ".sqlite");
    // The store is shared by the process, so one left open by an earlier test is closed before the
    // new file is opened.
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefsFile));
    engine::Application::SetContentPath(RW_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json", &error)) << error;
    AudioAsset::Reset();
    SoundsManager::Reset();
    // Has to come before the death counter is created at the end of SetUp, or the reset would drop
    // its listener and the count would stay at 0.
    EventDispatcher::Reset();
    UnitData::Reset();
    ContentIssues issues;
    ASSERT_TRUE(AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues));
    UnitDataCatalogue catalogue;
    // Walks the enum by number from 0 to b5, so the types up to b5 must stay contiguous. They
    // share the same two values, which lets a test work out damage without looking up the type.
    for (int t = 0; t <= static_cast<int>(EnemyType::b5); ++t)
      catalogue.Enemys.push_back({static_cast<EnemyType>(t), 10, 100});
    catalogue.Supports = {{SupportType::Type_1, 12, 0.4f, SupportPosition::p_1},
                          {SupportType::Type_2, 40, 1.f, SupportPosition::p_2},
                          {SupportType::Type_3, 5, 0.1f, SupportPosition::p_3}};
    // Just two pets are listed, so a test that needs another one must add it to the catalogue.
    catalogue.Pets = {{PetType::Cat_1, "cat_1"}, {PetType::Dog_2, "dog_2"}};
    UnitData::Instance()->SetCatalogue(std::move(catalogue));
    GameData::userData = UserData();
    RegisterCombatPrefabs();
    RegisterEnemyPrefabs();
    RegisterAllyPrefabs();
    // The engine owns the object. The pointer is for reading and is valid as long as the object
    // lives.
    deaths = engine::GameObject::Create("deaths")->AddComponent<DeathCounter>();
  }

  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(prefsFile);
  }

  // Makes a named root with one child per point, in the order given, so child i is point i. The
  // positions are set in world space, so the parent's own place does not shift them.
  static engine::Transform* Points(engine::Transform* parent, const char* name,
                                   const std::vector<engine::Vector3>& points) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* p = engine::GameObject::Create(name + std::to_string(i), root->transform());
      p->transform()->SetPosition(points[i]);
    }
    return root->transform();
  }

  // A train at x = 0 with one strike point of each kind (each with its two back-off waypoints)
  // and straight boarding paths of n points from x = -10 toward the train.
  TrainBase* MakeTrain() {
    engine::GameObject* go = engine::GameObject::Create("train");
    auto* t = go->AddComponent<TrainBase>();
    t->maxHp = t->currHp = 1000;
    // Returns the root that holds the strike point, not the point itself. For "mele" the point is
    // at (2, 0, 0) and its waypoints are at (5, 0, 0) and (6, 0, 1).
    auto strike = [&](const char* name, engine::Vector3 at) {
      engine::Transform* root = Points(go->transform(), name, {at});
      // The back-off waypoints are children 0 and 1 of the strike point itself.
      engine::Transform* point = root->GetChild(0);
      engine::GameObject* a = engine::GameObject::Create("a", point);
      a->transform()->SetPosition(at + engine::Vector3(3.f, 0.f, 0.f));
      engine::GameObject* b = engine::GameObject::Create("b", point);
      b->transform()->SetPosition(at + engine::Vector3(4.f, 0.f, 1.f));
      return root;
    };
    t->rootPointHitMele = strike("mele", {2.f, 0.f, 0.f});
    t->rootPointHitBoss = strike("boss", {3.f, 1.f, 0.f});
    t->rootPointHitBoss5 = strike("boss5", {4.f, 2.f, 0.f});
    auto path = [&](const char* name, int n) {
      std::vector<engine::Vector3> pts;
      // Points lie one unit apart from x = -10, and those past index n / 2 are raised to y = 1.
      // With n = 11 the path ends at x = 0 and rises from index 6. With n = 6 it ends at x = -5
      // and rises from index 4.
      for (int i = 0; i < n; ++i) pts.push_back({-10.f + static_cast<float>(i), i > n / 2 ? 1.f : 0.f, 0.f});
      return Points(go->transform(), name, pts);
    };
    t->posSuport1 = path("posSuport1", 11);
    t->posSuport2 = path("posSuport2", 6);
    t->posSuport3 = path("posSuport3", 6);
    t->posMain = path("posMain", 7);
    t->posPet = path("posPet", 6);
    return t;
  }

  // Returns null when the pool yields no object or when the object has no component of type T, so
  // a test should check the result before using it.
  template <class T = EnemyBase>
  T* SpawnEnemy(std::string_view prefab, engine::Vector3 at) {
    engine::GameObject* go = engine::Pools::Get("Enemys").Spawn(prefab, at, engine::Quaternions::identity);
    return go ? go->GetComponent<T>() : nullptr;
  }

  std::filesystem::path prefsFile;
  DeathCounter* deaths = nullptr;
};

}  // namespace foes_test
