// The shop as the play scene builds it, pressed by button path: each home button opens its tab,
// the pet-coin packs and one-time offers with their owned looks, the free coins for an ad, the
// skins that are not for sale yet, and the back key.

#include <gtest/gtest.h>

#include "UpgradeTestKit.h"
#include "engine/input/InputSystem.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/shell/MainMenu.h"

namespace {

// Walks the shop by pressing buttons at paths under kShop, entering each time from a home button
// through OpenFrom. A purchase changes the balances and unlocks in GameData::userData, which the
// tests compare before and after, along with the notice and the look of the button. NoticeText
// reads whatever the overlay shows while it is up, so the notice is closed between steps to keep
// an old text from passing for a new one.
constexpr const char* kShop = "ShopMenu/Panel/";

class ShopMenuTest : public progression_test::ProgressionScreenTest {
 protected:
  // Home is shown first so that its button can be pressed. The ASSERTs end only this helper, not
  // the test that called it.
  void OpenFrom(const char* homeButton) {
    ui->Show<MainMenu>(true, false);
    ASSERT_TRUE(Press(std::string("MainMenu/") + homeButton));
    ASSERT_NE(ui->CurrentView<ShopMenu>(), nullptr);
  }
  bool ShopVisible(const std::string& path) { return Visible(kShop + path); }
  // The result of the press is dropped, so a notice that is not up does not fail the test.
  void CloseNotice() { Press("PopUpNoticeNew/btnClose"); }
};

TEST_F(ShopMenuTest, EachHomeButtonOpensItsTabAndTheBackKeyCloses) {
  struct Case {
    const char* button;
    const char* page;
    const char* selected;
  };
  const Case cases[] = {{"btnShop", "special_offer_pack", "btn_special_offer_pack/selected"},
                        {"btnSkin", "skin_pack", "btn_skin_pack/selected"},
                        {"btnItem", "item_coin_pack", "btn_item_coin_pack/selected"}};
  const char* pages[] = {"special_offer_pack", "item_coin_pack", "skin_pack"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    OpenFrom(c.button);
    // Exactly the expected page may show. One side is made a std::string because comparing two
    // const char* would compare addresses, not text.
    for (const char* page : pages) EXPECT_EQ(ShopVisible(page), std::string(page) == c.page) << page;
    EXPECT_TRUE(ShopVisible(c.selected));
    // The tap is followed by one frame, in which the shop handles the key, before the view is
    // checked.
    engine.System<engine::InputSystem>().TapKey(engine::KeyCode::Escape);
    engine.Tick(dt);
    EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);
  }
  // Changing tabs inside the open shop must also hide the page and the selected mark of the tab it
  // came in on.
  OpenFrom("btnShop");
  ASSERT_TRUE(Press(std::string(kShop) + "btn_skin_pack"));
  EXPECT_TRUE(ShopVisible("skin_pack"));
  EXPECT_FALSE(ShopVisible("special_offer_pack"));
  EXPECT_FALSE(ShopVisible("btn_special_offer_pack/selected"));
}

TEST_F(ShopMenuTest, GoldPackNeedsItsPetCoinsAndPaysFiveHundred) {
  // One pet coin short of the price of 5: the refusal must leave both balances as they were. With
  // exactly 5 the purchase goes through and leaves 0.
  GameData::userData.petCoin = 4;
  OpenFrom("btnItem");
  EXPECT_EQ(TextAt(std::string(kShop) + "item_coin_pack/btnBuyGold/price"), "5");
  EXPECT_EQ(TextAt(std::string(kShop) + "item_coin_pack/btnFreeCoin/Quantity_free_coin"), "100 gold");
  ASSERT_TRUE(Press(std::string(kShop) + "item_coin_pack/btnBuyGold"));
  EXPECT_EQ(NoticeText(), "Not enought coin cat !");
  EXPECT_EQ(GameData::userData.coin, 0);
  EXPECT_EQ(GameData::userData.petCoin, 4);
  CloseNotice();
  GameData::userData.petCoin = 5;
  ASSERT_TRUE(Press(std::string(kShop) + "item_coin_pack/btnBuyGold"));
  EXPECT_EQ(GameData::userData.coin, 500);
  EXPECT_EQ(GameData::userData.petCoin, 0);
  EXPECT_EQ(NoticeText(), "You've got 500 more gold");
  // The gold in the header follows the purchase without the shop being reopened.
  EXPECT_EQ(TextAt(std::string(kShop) + "goldTxt"), StaticValue::ChangeFormatGold(500));
}

TEST_F(ShopMenuTest, OneTimeOffersTakeTheirOwnedLookForGood) {
  // Enough for one offer at 100 with 50 left over, so the second offer is first refused and then
  // bought after a top-up.
  GameData::userData.petCoin = 150;
  OpenFrom("btnShop");
  const std::string gun = std::string(kShop) + "special_offer_pack/btn_by_gun";
  const std::string hero = std::string(kShop) + "special_offer_pack/btn_by_character";
  EXPECT_EQ(TextAt(gun + "/Offer/price"), "100");
  EXPECT_TRUE(Visible(gun + "/Offer"));
  EXPECT_FALSE(Visible(gun + "/Owned"));
  ASSERT_TRUE(Press(gun));
  EXPECT_TRUE(GameData::userData.CheckUnlockGun(GunType::Type_3));
  EXPECT_EQ(GameData::userData.petCoin, 50);
  EXPECT_TRUE(Visible("PopUpNoticeNew/panelReward/gun3"));
  CloseNotice();
  // The first pass checks the look right after the purchase, the second after the shop was closed
  // and opened again. Each pass ends with the shop open, which the steps after the loop need.
  for (int reopen = 0; reopen < 2; ++reopen) {
    SCOPED_TRACE(reopen);
    EXPECT_FALSE(Visible(gun + "/Offer"));
    EXPECT_TRUE(Visible(gun + "/Owned"));
    EXPECT_FALSE(Press(gun));  // not clickable any more
    ui->GoBack();
    OpenFrom("btnShop");
  }
  EXPECT_EQ(GameData::userData.petCoin, 50);

  ASSERT_TRUE(Press(hero));  // 50 of 100
  EXPECT_EQ(NoticeText(), "Not enought coin cat !");
  CloseNotice();
  GameData::userData.petCoin = 100;
  ASSERT_TRUE(Press(hero));
  EXPECT_TRUE(GameData::userData.CheckUnlockedSupport(SupportType::Type_3));
  // The hero is recorded twice, as an unlocked support in the user data and under this settings
  // key.
  EXPECT_EQ(SettingsKeys::Buy_Character.Get(), 1);
  EXPECT_EQ(GameData::userData.petCoin, 0);
  EXPECT_TRUE(Visible(hero + "/Owned"));
}

TEST_F(ShopMenuTest, FreeCoinsForAnAdAndSkinsComeLater) {
  OpenFrom("btnItem");
  ASSERT_TRUE(Press(std::string(kShop) + "item_coin_pack/btnFreeCoin"));
  EXPECT_EQ(mediation->rewarded.back(), "Buy_Free_Gold");
  // Asking for the ad pays nothing; the 100 coins come only after Watch().
  EXPECT_EQ(GameData::userData.coin, 0);
  Watch();
  EXPECT_EQ(GameData::userData.coin, 100);
  EXPECT_EQ(NoticeText(), "You've got 100 more gold");
  CloseNotice();
  ASSERT_TRUE(Press(std::string(kShop) + "btn_skin_pack"));
  for (const char* skin : {"btnFreeSkin", "btnSkinCharacter", "btnSkinWeapon"}) {
    ASSERT_TRUE(Press(std::string(kShop) + "skin_pack/" + skin));
    EXPECT_EQ(NoticeText(), "Comming Soon!") << skin;
    // All three skins give the same text, so closing the notice makes each press raise its own.
    CloseNotice();
  }
}

}  // namespace
