#pragma once
// The designer layout of the normal play scene, read from content/scenes/normal.json: camera,
// train (stops, boarding paths, hit points, seats), station, one scenery template per
// environment, entry groups, approach routes, enemy templates and the instances each pool
// builds ahead. The loader rejects unknown
// members and names file, member and reason for every fault.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ContentIssue.h"
#include "game/data/SupportType.h"
#include "game/data/UnitEnums.h"
#include "game/scenes/PoolPreload.h"

struct ScenePiece {
  std::string name;
  engine::Vector3 position{0.f};
  engine::Vector2 size{1.f, 1.f};
  engine::Color color{1.f, 1.f, 1.f, 1.f};
  float speed = 0.f;
  float Xstart = 0.f;
  float Xend = 0.f;
  bool isLoop = true;
  std::string picture;  // art id of the repeated picture; empty means "scenery/<name>"
};

struct SceneryLayout {
  std::string prefab;
  EnvironmentType environment = EnvironmentType::Type_1;
  float xStart = 45.f;
  std::vector<ScenePiece> pieces;
  ScenePiece track;  // the non-looping piece whose end means the block has scrolled through
  engine::Vector3 gate{0.f};
};

struct SupportSeat {
  SupportType type = SupportType::Main;
  engine::Vector3 position{0.f};
};

struct EnemyRoute {
  EnemyType enemyType = EnemyType::g1;
  std::vector<engine::Vector3> points;
};

struct EnemyTemplateLayout {
  EnemyType enemyType = EnemyType::g1;
  std::string prefab;
};

struct NormalSceneLayout {
  struct Camera {
    engine::Vector3 position{0.f, 0.f, -10.f};
    engine::Vector3 rotation{0.f};
    float orthographicSize = 9.f;
    engine::Color background{0.1f, 0.1f, 0.12f, 1.f};
  } camera;

  struct Train {
    engine::Vector3 position{0.f};
    engine::Vector2 size{6.f, 2.f};
    engine::Vector3 pointStartLevel{0.f};
    engine::Vector3 pointFixTrain{0.f};
    engine::Vector3 gunMount{0.f};
    engine::Vector3 healthBar{0.f};
    std::vector<engine::Vector3> posSuport1, posSuport2, posSuport3, posMain, posPet;
    // Where a melee enemy or boss stands to strike, and the two waypoints of the loop it backs
    // off along between blows.
    struct StrikePoint {
      engine::Vector3 at{0.f};
      std::vector<engine::Vector3> backOff;
    };
    std::vector<StrikePoint> hitPointsMele, hitPointsBoss, hitPointsBoss5;
    engine::Vector3 skillBossStart{0.f}, skillBossEnd{0.f};
    std::vector<SupportSeat> seats;
  } train;

  struct Station {
    engine::Vector3 position{0.f};
    engine::Vector2 size{10.f, 4.f};
    float speed = 10.f;
    float Xstart = 40.f;
    float Xstation = 0.f;
    float Xend = -40.f;
  } station;

  std::vector<SceneryLayout> scenery;

  struct Entries {
    std::vector<engine::Vector3> fly, ground, underGround, line;
    float lineEntryChance = 0.f;
  } entries;

  std::vector<EnemyRoute> routes;
  std::vector<EnemyTemplateLayout> enemyTemplates;
  // Built in this order, after the rest of the scene.
  std::vector<PoolPreload> pools;

  // Reads `file`; false with every problem in `issues` (each carrying the file name).
  static bool Load(const std::filesystem::path& file, NormalSceneLayout& out, ContentIssues& issues);
  static bool Parse(std::string_view text, std::string_view fileName, NormalSceneLayout& out, ContentIssues& issues);
};
