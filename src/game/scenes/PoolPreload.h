#pragma once
// The instances a play scene's pools build with the scene, read from the scene's layout file
// ("pools": a list of pool, prefab and count), so that a fight's first peaks of bullets, effects,
// enemies, floating numbers and sounds take ready ones instead of building them mid-fight.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/ContentIssue.h"

struct PoolPreload {
  std::string pool;
  std::string prefab;
  int count = 0;
};

// Reads the optional "pools" member of a layout's root object into `out`: each pool must be one
// the game spawns from, each prefab listed once per pool, with 1 to 4096 instances.
void ReadPoolPreloads(const nlohmann::json& root, std::vector<PoolPreload>& out, ContentIssues* issues);

// Builds the listed instances, in the listed order, into the active scene.
void PrewarmPools(const std::vector<PoolPreload>& preloads);
