#pragma once
// The shop's packs. Values are fixed.

enum class PackShopType : int {
  free_coin = 0,
  character = 1,
  weapon = 2,
  skin_character = 3,
  skin_weapon = 4,
  skin_free = 5,
  gold = 6,
};
