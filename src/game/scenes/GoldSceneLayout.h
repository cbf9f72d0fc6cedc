#pragma once
// The designer layout of the gold play scene, read from content/scenes/gold.json: the train's
// three stops and the strike points of the gold boss, the travelling scenery with its gate, the
// banana-cats (how many, their tuning, release point, flight routes and the route to the train),
// the coin flights, the boss's points and the instances its pools build ahead. Everything else of the scene (camera,
// train, enemies) is the normal scene's layout. The loader rejects unknown members and names file, member and reason
// for every fault; a run with no banana-cat would never end, so it needs at least one.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ContentIssue.h"
#include "game/scenes/PoolPreload.h"

struct GoldSceneLayout {
  // A strike point of the boss beside the train and the two waypoints of its back-and-forth
  // run, all relative to the train.
  struct StrikePoint {
    engine::Vector3 at{0.f};
    engine::Vector3 loop[2]{engine::Vector3(0.f), engine::Vector3(0.f)};
  };
  struct Piece {
    std::string name;
    engine::Vector3 position{0.f};  // relative to the scenery root
    engine::Vector2 size{1.f, 1.f};
    engine::Color color{1.f, 1.f, 1.f, 1.f};
    std::string picture;  // art id; empty draws the flat shape
    bool tiled = false;   // the picture repeats along the piece, tinted by its colour
  };

  float moveSpeed = 10.f;  // units per second of every timed drive
  int amountBanana = 20;

  struct Train {
    engine::Vector3 posStart{0.f}, posGold{0.f}, posBoss{0.f};
    std::vector<StrikePoint> strikePointsBoss5;
  } train;

  struct Scenery {
    engine::Vector3 posStart{0.f}, posGold{0.f}, posBoss{0.f};
    std::vector<Piece> pieces;
    engine::Vector3 gate{0.f};  // relative to the scenery root
    engine::Vector2 gateSize{0.8f, 5.f};
  } scenery;

  struct BananaCat {
    int hp = 10;
    float timeFly = 10.f;
    float dropSpeed = 6.f;
    float moveSpeed = 6.f;
    std::vector<std::string> skinBase, skinOutFit;
    engine::Vector3 release{0.f};
    std::vector<std::vector<engine::Vector3>> routes;
    std::vector<engine::Vector3> routeToTrain;
  } bananaCat;

  struct Coins {
    engine::Vector3 origin{0.f};  // world point the collected coins fly from
    int poolGold = 60;
    int poolCoinCat = 12;
    float minSeconds = 0.5f;
    float maxSeconds = 1.f;
    float spread = 40.f;
  } coins;

  struct Boss {
    engine::Vector3 spawnFirst{0.f};  // first appearance's spawn
    engine::Vector3 entry{0.f};       // where it runs in to
    engine::Vector3 talk{0.f};        // where it shouts
    engine::Vector3 spawn{0.f};       // spawn of the final fight, and where it runs off to
  } boss;

  // The gold stage's own instances built ahead (the normal scene's list is not built here).
  std::vector<PoolPreload> pools;

  // Reads `file`; false with every problem in `issues` (each carrying the file name).
  static bool Load(const std::filesystem::path& file, GoldSceneLayout& out, ContentIssues& issues);
  static bool Parse(std::string_view text, std::string_view fileName, GoldSceneLayout& out, ContentIssues& issues);
};
