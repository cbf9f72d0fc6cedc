#pragma once
// The render-side halves of the combat prefabs (bullet visuals, effects, floating numbers, gems
// and the train's guns), kept in their own unit so the physics and render headers stay apart.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A bullet's visual child: a box of that size showing `picture` (an art id) in that colour.
engine::GameObject* BuildBulletVisual(engine::Transform* parent, const char* name, std::string_view picture,
                                      const engine::Color& color, float size, bool active);
// Registers every combat prefab that has no physics body.
void RegisterCombatVisualPrefabs();
// The layer of that name, or Default with an error naming the prefab.
int CombatLayerOrDefault(std::string_view layerName, std::string_view prefab);
