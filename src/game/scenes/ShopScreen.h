#pragma once
// Builds the shop under the UI root, inactive, on the 1920 x 1080 reference canvas: the balances,
// three tab buttons and their pages. The offer buttons are wired here once (they carry no click
// sound, which would drop their listeners on the first hiding). Button paths below the UI root:
//   ShopMenu/Panel/btnBack
//   ShopMenu/Panel/btn_special_offer_pack, ShopMenu/Panel/btn_item_coin_pack, ShopMenu/Panel/btn_skin_pack
//   ShopMenu/Panel/special_offer_pack/btn_by_character, ShopMenu/Panel/special_offer_pack/btn_by_gun
//   ShopMenu/Panel/item_coin_pack/btnFreeCoin, ShopMenu/Panel/item_coin_pack/btnBuyGold
//   ShopMenu/Panel/skin_pack/btnFreeSkin, ShopMenu/Panel/skin_pack/btnSkinCharacter,
//   ShopMenu/Panel/skin_pack/btnSkinWeapon

namespace engine {
class Transform;
}
class ShopMenu;

ShopMenu* BuildShopMenu(engine::Transform* uiRoot);
