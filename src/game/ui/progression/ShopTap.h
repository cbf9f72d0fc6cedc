#pragma once
// The shop's three tab pages. Values are fixed.

enum class ShopTap : int {
  special_offer = 0,
  item_coin = 1,
  skin = 2,
};
