#pragma once
// Registers the prefabs of the support characters (names "Support_Type_1", "Support_Type_2",
// "Support_Type_3", "Support_Main") and of the pet ("Pet"), with their reach and flame volumes on
// the "support" layer and their rigs from content/clips.json.

#include <string_view>

#include "game/data/SupportType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

void RegisterAllyPrefabs();
std::string_view SupportPrefabName(SupportType type);
inline constexpr std::string_view kPetPrefab = "Pet";
