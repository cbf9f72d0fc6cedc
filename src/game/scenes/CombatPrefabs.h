#pragma once
// The prefabs of the battle's pooled pieces and of the train's guns: bullets ("Bullets"),
// muzzle, impact and death effects ("Effects"), floating numbers ("Others"), experience gems
// ("Currencys"), and one gun object per GunType for the train's gun root.

#include <string_view>

#include "game/data/GunType.h"

namespace CombatPrefabNames {
// Bullets of the main gun by rank, the supports' shot, and enemy shots (straight and arc).
inline constexpr std::string_view kBulletGunRank1 = "BulletGunRank1";
inline constexpr std::string_view kBulletGunRank2 = "BulletGunRank2";
inline constexpr std::string_view kBulletGunRank3 = "BulletGunRank3";
inline constexpr std::string_view kBulletCanon = "BulletCanon";
// The heavy gunner's shell: lobbed onto the point it was fired at.
inline constexpr std::string_view kBulletShell = "BulletShell";
inline constexpr std::string_view kBulletSupport = "BulletSupport";
inline constexpr std::string_view kBulletEnemy = "BulletEnemy";
inline constexpr std::string_view kBulletEnemyArc = "BulletEnemyArc";
inline constexpr std::string_view kBulletBoss = "BulletBoss";
// The gold boss's thrown knife: an enemy shot that looks like the blade in its hand.
inline constexpr std::string_view kBulletKnife = "BulletKnife";
// Effects.
inline constexpr std::string_view kFxMuzzle = "FxMuzzle";
inline constexpr std::string_view kFxImpact = "FxImpact";
inline constexpr std::string_view kFxImpactEnemy = "FxImpactEnemy";
inline constexpr std::string_view kFxDeath = "FxDeath";
// Floating number and gem.
inline constexpr std::string_view kTextFly = "TextFly";
inline constexpr std::string_view kExpDrop = "ExpDrop";
}  // namespace CombatPrefabNames

// Registers every prefab above, and "Gun_Type_1" … "Gun_Type_4" (a GunController, the last a
// CanonGunController). Safe to call again.
void RegisterCombatPrefabs();

// Prefab name of the gun object of that type.
std::string_view GunPrefabName(GunType type);
