#pragma once
// The gold mode's prefabs: the banana-cat ("BananaGold", pooled in "Enemys", tuned by the gold
// scene's layout) and the two coin pictures of the coin flights ("CoinIconGold",
// "CoinIconCat"). Also plugs banana-cats into the bullets, supports and flame. The gold boss
// ("b5") is registered with the other bosses.

#include <string_view>

struct GoldSceneLayout;

namespace GoldPrefabNames {
inline constexpr std::string_view kBananaGold = "BananaGold";
inline constexpr std::string_view kCoinIconGold = "CoinIconGold";
inline constexpr std::string_view kCoinIconCat = "CoinIconCat";
inline constexpr std::string_view kBoss5 = "b5";
}  // namespace GoldPrefabNames

// Safe to call again (the latest layout wins).
void RegisterGoldPrefabs(const GoldSceneLayout& layout);
