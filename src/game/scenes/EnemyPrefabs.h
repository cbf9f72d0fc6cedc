#pragma once
// Registers the prefabs of the common enemies g1 g2 g3 f1 s1 s2 s3 s4 (names as the enemy types),
// built from the unit catalogue's types, content/clips.json rigs and content/layers.json layers.
// The wave spawner takes them from the pool "Enemys" by these names.

#include <string_view>

#include "game/data/UnitEnums.h"

void RegisterEnemyPrefabs();
// The prefab name of an enemy type ("g1" ...); empty for the bosses.
std::string_view EnemyPrefabName(EnemyType type);
