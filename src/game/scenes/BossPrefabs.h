#pragma once
// Registers the boss prefabs b1 (BossStartGame), b2 (BossRob), b3 (BossFinal) and b4 (BossSupper
// with its two weapons and lasers) and the gold mode's b5 (Boss5, made by the gold run as a new
// object), named as their enemy types, built from the unit catalogue,
// content/clips.json rigs and content/layers.json layers. The wave spawner takes them from the
// pool "Enemys" by these names.

#include <string_view>

#include "game/data/UnitEnums.h"

// Safe to call again.
void RegisterBossPrefabs();
// The prefab name of a boss type of the normal mode ("b1" ... "b4"); empty for the others.
std::string_view BossPrefabName(EnemyType type);
