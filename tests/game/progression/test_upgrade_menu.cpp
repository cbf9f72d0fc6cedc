// The upgrade menu's two pages as the play scene builds them, pressed by button path: the gun
// page's prices, steps, unlock counters and lock rule; the train page's tracks, awakes and second
// car; the upgrade tutorial; and the home screen's upgrade dot.

#include <gtest/gtest.h>

#include "UpgradeTestKit.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFind.h"
#include "engine/ui/UIImage.h"
#include "game/core/StaticValue.h"
#include "game/data/LoadData.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/GunUpgradeUI.h"
#include "game/ui/progression/NodeBar.h"
#include "game/ui/progression/NoticeIconUpgrade.h"
#include "game/ui/progression/TrainUpgradeUI.h"
#include "game/ui/progression/TutorialUpgrade.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/MainMenu.h"

namespace {

// Presses the buttons of the gun and train pages by path and checks what they do to the records in
// GameData::userData. OpenMenu brings up the menu over the home screen; tests that need a certain
// state write it straight into the records and then have the page drawn again, by its Init method
// or by reopening the menu. A step is paid with coins, pet coins or an ad, and the ad's share is
// handed out only when Watch() runs. Effects and fades need frames, so Run moves time on between a
// press and what it should show.
constexpr const char* kGun = "UpgradeMenu/Panel/GunPage/";
constexpr const char* kTrain = "UpgradeMenu/Panel/TrainPage/";

class UpgradeMenuTest : public progression_test::ProgressionScreenTest {
 protected:
  // Home is shown first so that the menu's back button has a screen to return to.
  UpgradeMenu* OpenMenu() {
    ui->Show<MainMenu>(true, false);
    return Open<UpgradeMenu>();
  }
  GunUpgradeUI* gunPage() { return ui->GetView<UpgradeMenu>()->gunPage.Get(); }
  TrainUpgradeUI* trainPage() { return ui->GetView<UpgradeMenu>()->trainPage.Get(); }
  bool GunVisible(const char* name) { return Visible(std::string(kGun) + name); }
  bool TrainVisible(const char* name) { return Visible(std::string(kTrain) + name); }
  // Level and rank count from zero: level 0 is gun_lv1, level 5 the last before an awake, and rank
  // 0 is gun_rank_1. The record is written without telling the page, so an open page needs
  // InitGunUpgradeUI afterwards. GetGun's result is used unchecked, so the type must exist in the
  // user data.
  void SetGun(GunType type, int level, int rank, bool unlocked = true) {
    Gun* gun = GameData::userData.GetGun(type);
    gun->HasUnlock = unlocked;
    gun->GunData.GunLevel = static_cast<GunLevel>(level);
    gun->GunData.GunRank = static_cast<GunRank>(rank);
  }
};

TEST_F(UpgradeMenuTest, GunPricesFollowTheFormulaPerTypeAndTheBarsFillNodeByNode) {
  GameData::userData.curentLevelNum = 8;
  // A large balance keeps the price labels on numbers; with too few coins the upgrade label reads
  // "Ads" and the comparison with the price would fail.
  GameData::userData.coin = 100000;
  struct Case {
    GunType type;
    int level, rank;
    // In these cases an awake costs 5 pet coins for each rank counted from one on Type_1 and 10 on
    // the other two: rank index 1 of Type_1 gives 5 x 2 = 10, rank index 2 of Type_3 gives 10 x 3
    // = 30.
    int price, priceCat, atkNodes, speedNodes;
  };
  // Type_1 and Type_3 cost 60 or 180 plus the speed score (100 and 200 for fresh guns); Type_2
  // follows its own price series.
  const Case cases[] = {
      {GunType::Type_1, 0, 0, 160, 5, 3, 4},
      {GunType::Type_1, 0, 1, 60 + 225, 10, 3, 4},
      {GunType::Type_2, 2, 0, StaticValue::CongThucPriceGun2(2, 0), 10, 7, 4},
      {GunType::Type_3, 0, 0, 380, 10, 3, 5},
      {GunType::Type_3, 5, 2, 180 + 1300, 30, 8, 10},
  };
  OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SetGun(c.type, c.level, c.rank);
    // Works out the prices again and starts the bars from empty; without the restart the nodes of
    // the case before would still be up at the first count.
    gunPage()->InitGunUpgradeUI(c.type);
    EXPECT_EQ(gunPage()->price, c.price);
    EXPECT_EQ(gunPage()->priceCat, c.priceCat);
    EXPECT_EQ(TextAt(std::string(kGun) + "btnUpgrade/price"), std::to_string(c.price));
    EXPECT_EQ(TextAt(std::string(kGun) + "btnAwake/price"), std::to_string(c.priceCat));
    // One node per 0.05 s: after 0.06 s two are up, after the whole fill all of them.
    Run(0.06f);
    // The first node is up at once and the second at 0.05 s.
    EXPECT_EQ(NodeBar::Shown(gunPage()->atkRootProsgess.Get()), 2);
    // Enough for the longest bar in the table: ten nodes need 9 x 0.05 = 0.45 s.
    Run(0.6f);
    EXPECT_EQ(NodeBar::Shown(gunPage()->atkRootProsgess.Get()), c.atkNodes);
    EXPECT_EQ(NodeBar::Shown(gunPage()->speedRootProsgess.Get()), c.speedNodes);
  }
}

TEST_F(UpgradeMenuTest, UpgradeAwakeAndTheFullyUpgradedGun) {
  GameData::userData.coin = 1000;
  GameData::userData.petCoin = 4;
  OpenMenu();
  ASSERT_TRUE(Press(std::string(kGun) + "btnUpgrade"));
  // A fresh Type_1 gun costs 160, so 1000 - 160 = 840.
  EXPECT_EQ(GameData::userData.coin, 840);
  EXPECT_EQ(GameData::userData.GetGun(GunType::Type_1)->GunData.GunLevel, GunLevel::gun_lv2);

  // At level index 5 the awake takes the place of the upgrade, so only one of the two buttons
  // shows.
  SetGun(GunType::Type_1, 5, 0);
  gunPage()->InitGunUpgradeUI(GunType::Type_1);
  EXPECT_TRUE(GunVisible("btnAwake"));
  EXPECT_FALSE(GunVisible("btnUpgrade"));
  ASSERT_TRUE(Press(std::string(kGun) + "btnAwake"));  // 4 pet coins of 5
  EXPECT_EQ(NoticeText(), "Not enought coin cat");
  EXPECT_EQ(GameData::userData.GetGun(GunType::Type_1)->GunData.GunRank, GunRank::gun_rank_1);
  // Exactly the price, so nothing is left. The awake raises the rank and puts the level back to
  // the first, which brings the upgrade button back and doubles the price of the next awake from 5
  // to 10.
  GameData::userData.petCoin = 5;
  ASSERT_TRUE(Press(std::string(kGun) + "btnAwake"));
  const Gun* gun = GameData::userData.GetGun(GunType::Type_1);
  EXPECT_EQ(gun->GunData.GunRank, GunRank::gun_rank_2);
  EXPECT_EQ(gun->GunData.GunLevel, GunLevel::gun_lv1);
  EXPECT_EQ(GameData::userData.petCoin, 0);
  EXPECT_TRUE(GunVisible("btnUpgrade"));
  EXPECT_FALSE(GunVisible("btnAwake"));
  EXPECT_EQ(gunPage()->priceCat, 10);

  // Last level of the last rank: nothing is left to buy, so both buttons go and only the equipped
  // mark stays.
  SetGun(GunType::Type_1, 5, 2);
  gunPage()->InitGunUpgradeUI(GunType::Type_1);
  EXPECT_FALSE(GunVisible("btnUpgrade"));
  EXPECT_FALSE(GunVisible("btnAwake"));
  EXPECT_TRUE(GunVisible("btnEquipped"));
}

// Centre of a widget on the screen, in screen pixels.
engine::Vector2 ScreenCentre(engine::Transform* uiRoot, const std::string& path) {
  engine::Vector2 corners[4];
  const auto* rect = engine::FindWidget<engine::RectTransform>(uiRoot, path);
  EXPECT_TRUE(rect && rect->GetScreenCorners(corners)) << path;
  // Corners 0 and 2 are diagonally opposite, so half their sum is the centre. For a missing widget
  // the expectation above records the failure and zero is returned, which lets the caller go on
  // without a null access.
  return rect ? (corners[0] + corners[2]) * 0.5f : engine::Vector2{0.f};
}

// A gun's level step and its awake burst over the gun's picture, the awake the bigger of the
// two; a step refused (an ad not yet watched, pet coins short) plays nothing. The bursts fly on
// real time, so a screen that holds the game clock still shows them.
TEST_F(UpgradeMenuTest, GunStepsBurstOverThePictureAndARefusedStepPlaysNothing) {
  // Below the 160 of the first step, so the upgrade has to go through an ad.
  GameData::userData.coin = 100;
  GameData::userData.petCoin = 4;
  OpenMenu();
  engine::ParticleEffect* upgrade = gunPage()->fxUpgrade.Get();
  engine::ParticleEffect* awake = gunPage()->fxAwake.Get();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_NE(awake, nullptr);
  EXPECT_FALSE(upgrade->IsPlaying()) << "still until an upgrade";
  EXPECT_FALSE(awake->IsPlaying());

  ASSERT_TRUE(Press(std::string(kGun) + "btnUpgrade"));  // short of coins: an ad first
  // The press has only asked for the ad; the level step and its burst wait for Watch().
  EXPECT_FALSE(upgrade->IsPlaying());
  Watch();
  ASSERT_TRUE(upgrade->IsPlaying());
  ASSERT_GT(upgrade->particleCount(), 0);
  // Born on the gun's picture, in screen pixels: the canvas places and scales the burst.
  const engine::Vector2 picture = ScreenCentre(uiRoot, std::string(kGun) + "skeletonGun1");
  // Runs the particle back along its path to where it was born: position less velocity times age.
  // This holds as long as the velocity stays constant over the particle's life.
  const engine::Vector3 born = upgrade->particle(0).position - upgrade->particle(0).velocity * upgrade->particle(0).age;
  EXPECT_NEAR(born.x, picture.x, 1.f);
  EXPECT_NEAR(born.y, picture.y, 1.f);
  // The game clock stands still, yet 0.2 s of frames must age the particle. Asking for more than
  // 0.15 leaves room for the length of a frame.
  engine.SetTimeScale(0.f);
  Run(0.2f);
  EXPECT_GT(upgrade->particle(0).age, 0.15f);
  // The clock is set going again before the next steps, and one more second lets the burst run
  // out, so that the awake below starts with the upgrade effect still.
  engine.SetTimeScale(1.f);
  Run(1.f);
  EXPECT_FALSE(upgrade->IsPlaying());

  SetGun(GunType::Type_1, 5, 0);
  gunPage()->InitGunUpgradeUI(GunType::Type_1);
  ASSERT_TRUE(Press(std::string(kGun) + "btnAwake"));  // 4 pet coins of 5
  EXPECT_FALSE(awake->IsPlaying());
  GameData::userData.petCoin = 5;
  ASSERT_TRUE(Press(std::string(kGun) + "btnAwake"));
  EXPECT_TRUE(awake->IsPlaying());
  // An awake plays its own effect and must not set off the upgrade's as well.
  EXPECT_FALSE(upgrade->IsPlaying());
  // The upgrade's particles are gone by now, so the awake's are held against the count and size
  // the upgrade effect is set up with.
  EXPECT_GT(awake->particleCount(), upgrade->burstCount);
  EXPECT_GT(awake->particle(0).size, upgrade->startSize);
  // A hidden page takes its bursts with it.
  ui->GoBack();
  Run(0.5f);
  EXPECT_FALSE(awake->IsPlaying());
}

// Every raise of a car track bursts over the car, paid or the tutorial's free step.
TEST_F(UpgradeMenuTest, CarStepsBurstOverTheCarPaidOrFree) {
  // The first step of either track costs 86, so 1000 coins pay for both and no ad comes in
  // between.
  GameData::userData.coin = 1000;
  OpenMenu();
  engine::ParticleEffect* fx = trainPage()->fxUpgrade.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->IsPlaying());
  for (const char* step : {"btnUpgradeAtk", "btnUpgradeHP"}) {
    SCOPED_TRACE(step);
    // The effect is stopped before each step; otherwise the burst of the step before could pass
    // for this one.
    fx->Stop(true);
    ASSERT_TRUE(Press(std::string(kTrain) + step));
    EXPECT_TRUE(fx->IsPlaying());
  }
  const engine::Vector2 car = ScreenCentre(uiRoot, std::string(kTrain) + "carAnim");
  // The effect has to sit on the centre of the car's picture, to within a pixel.
  EXPECT_NEAR(fx->transform()->position().x, car.x, 1.f);
  EXPECT_NEAR(fx->transform()->position().y, car.y, 1.f);
  fx->Stop(true);
  // The tutorial's free steps are called directly, without the overlay being open, to show that
  // they burst too.
  trainPage()->BtnUpgradeAtkTutorial();
  EXPECT_TRUE(fx->IsPlaying());
  fx->Stop(true);
  trainPage()->BtnUpgradeHpTutorial();
  EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(UpgradeMenuTest, ShortCoinsAskForAnAdUntilACoinChangeLiftsThem) {
  // The fresh gun costs 160, so 100 coins put the button into its ad look.
  GameData::userData.coin = 100;
  OpenMenu();
  EXPECT_EQ(TextAt(std::string(kGun) + "btnUpgrade/price"), "Ads");
  EXPECT_TRUE(GunVisible("btnUpgrade/iconAds"));
  EXPECT_FALSE(GunVisible("btnUpgrade/iconGold"));
  ASSERT_TRUE(Press(std::string(kGun) + "btnUpgrade"));
  EXPECT_EQ(mediation->rewarded.back(), "UpgradeGun");
  Watch();
  EXPECT_EQ(GameData::userData.GetGun(GunType::Type_1)->GunData.GunLevel, GunLevel::gun_lv2);
  EXPECT_EQ(GameData::userData.coin, 100);  // the advertisement paid for it

  // 100 + 1000 = 1100 coins. The open page must take up the change from the event alone: no Init
  // call and no reopening comes in between. The label is compared with the page's own price
  // because the ad has already raised the gun's level.
  gm->ChangeCoin(1000);  // posts CHANGE_COIN
  EXPECT_EQ(TextAt(std::string(kGun) + "btnUpgrade/price"), std::to_string(gunPage()->price));
  EXPECT_FALSE(GunVisible("btnUpgrade/iconAds"));
  EXPECT_TRUE(GunVisible("btnUpgrade/iconGold"));
  EXPECT_EQ(TextAt("UpgradeMenu/Panel/gold"), StaticValue::ChangeFormatGold(1100));
}

TEST_F(UpgradeMenuTest, ThirdGunCountsItsAdsDownAndIsEquippedWhileStillLocked) {
  // The lowest level at which a gun that is still locked can be chosen.
  GameData::userData.curentLevelNum = 5;
  OpenMenu();
  ASSERT_TRUE(Press(std::string(kGun) + "btnSelectGun3"));
  EXPECT_TRUE(GunVisible("btnUnlock"));
  // The label shows how many ads are still to be watched.
  EXPECT_EQ(TextAt(std::string(kGun) + "btnUnlock/price"), "x3");
  ASSERT_TRUE(Press(std::string(kGun) + "btnUnlock"));
  EXPECT_EQ(mediation->rewarded.back(), "Buy_Gun3");
  Watch();
  EXPECT_EQ(TextAt(std::string(kGun) + "btnUnlock/price"), "x2");
  // Being equipped and being unlocked are separate states: the first ad already equips the gun,
  // while the unlock waits for the third.
  EXPECT_EQ(GameData::userData.GunEquipped()->GunData.GunType, GunType::Type_3);
  EXPECT_FALSE(GameData::userData.CheckUnlockGun(GunType::Type_3));
  EXPECT_TRUE(GunVisible("btnUnlock"));
  // Two more ads take the count from 2 to 0. The button must still be there for the second of
  // them, since it leaves only with the unlock.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Press(std::string(kGun) + "btnUnlock"));
    Watch();
  }
  EXPECT_TRUE(GameData::userData.CheckUnlockGun(GunType::Type_3));
  EXPECT_FALSE(GunVisible("btnUnlock"));
  EXPECT_TRUE(GunVisible("btnEquipped"));
  EXPECT_TRUE(GunVisible("btnUpgrade"));
  // The settings key holds the ads left, so it ends at 0 once the gun is unlocked.
  EXPECT_EQ(SettingsKeys::AdsGun(GunType::Type_3).Get(), 0);

  // Equipping another gun from its page gives the choice back.
  ASSERT_TRUE(Press(std::string(kGun) + "btnSelectGun1"));
  ASSERT_TRUE(Press(std::string(kGun) + "btnEquipp"));
  EXPECT_EQ(GameData::userData.GunEquipped()->GunData.GunType, GunType::Type_1);
}

TEST_F(UpgradeMenuTest, LockedGunsCannotBeChosenBelowLevelFive) {
  // One below the limit: the lock shows and the press is refused, which leaves the page on Type_1.
  GameData::userData.curentLevelNum = 4;
  OpenMenu();
  EXPECT_TRUE(GunVisible("btnSelectGun2/iconLock"));
  EXPECT_FALSE(Press(std::string(kGun) + "btnSelectGun2"));
  EXPECT_EQ(gunPage()->currGunType, GunType::Type_1);
  GameData::userData.GetGun(GunType::Type_2)->HasUnlock = true;  // unlocked guns are open at any level
  // The unlock was written past the menu, so the menu is closed and opened again to draw its locks
  // from the new record.
  ui->GoBack();
  OpenMenu();
  EXPECT_FALSE(GunVisible("btnSelectGun2/iconLock"));
  EXPECT_TRUE(Press(std::string(kGun) + "btnSelectGun2"));
  EXPECT_EQ(gunPage()->currGunType, GunType::Type_2);
  // Type_3 is still locked here, so it is the level alone that opens it to choice.
  GameData::userData.curentLevelNum = 5;
  ui->GoBack();
  OpenMenu();
  EXPECT_TRUE(Press(std::string(kGun) + "btnSelectGun3"));
}

TEST_F(UpgradeMenuTest, TrainTracksPayCoinsThenPetCoinsAtTheAwakePointsAlsoAfterARestart) {
  GameData::userData.coin = 1000;
  OpenMenu();
  // Both tracks start at the same price, but each has its own level and the step below raises only
  // the HP one.
  EXPECT_EQ(trainPage()->price_atk, 86);
  EXPECT_EQ(TextAt(std::string(kTrain) + "btnUpgradeHP/price"), "86");
  ASSERT_TRUE(Press(std::string(kTrain) + "btnUpgradeHP"));
  EXPECT_EQ(GameData::userData.coin, 1000 - 86);
  EXPECT_EQ(GameData::userData.Train.TrainLevelHp, TrainLevelHP::train_Hp_lv2);
  EXPECT_EQ(TextAt(std::string(kTrain) + "btnUpgradeHP/price"),
            std::to_string(StaticValue::CongThucPriceUpgradeCar(1)));

  struct Case {
    int level;
    bool upgrade, awake;
    const char* catPrice;
  };
  // Levels are indexes from zero. Index 5 and 10 are awake points, paid with 5 and 10 pet coins;
  // 14 is the end of the track, where neither button shows. The ordinary level 9 comes last to
  // show that the upgrade button returns after it was hidden.
  const Case cases[] = {
      {5, false, true, "5"}, {10, false, true, "10"}, {14, false, false, nullptr}, {9, true, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameData::userData.Train.TrainLevelAtk = static_cast<TrainLevelAtk>(c.level);
    // The save has to come before the record in memory is wiped, or the load would bring back an
    // older level than the one under test.
    GameData::userData.Save();
    // A restart reads the record back from the store.
    GameData::userData = UserData();
    LoadData::LoadUserData();
    ui->GoBack();
    OpenMenu();
    EXPECT_EQ(TrainVisible("btnUpgradeAtk"), c.upgrade);
    EXPECT_EQ(TrainVisible("btnAwakeAtk"), c.awake);
    if (c.catPrice) {
      EXPECT_EQ(TextAt(std::string(kTrain) + "btnAwakeAtk/price"), c.catPrice);
    }
  }

  // This is index 5, the first awake point, and 5 pet coins are exactly its price.
  GameData::userData.Train.TrainLevelAtk = TrainLevelAtk::train_Atk_lv6;
  GameData::userData.petCoin = 5;
  // The record was changed while the page is open, so the page must be drawn again or its awake
  // button would not yet be there to press.
  trainPage()->InitUpgradeCar();
  ASSERT_TRUE(Press(std::string(kTrain) + "btnAwakeAtk"));
  // Unlike a gun's awake, which sends the level back to the first, the car's moves on by one, from
  // index 5 to 6, and the damage is worked out for index 6.
  EXPECT_EQ(GameData::userData.Train.TrainLevelAtk, TrainLevelAtk::train_Atk_lv7);
  EXPECT_EQ(GameData::userData.petCoin, 0);
  EXPECT_EQ(GameData::userData.Train.TrainDamage, StaticValue::CongThucDameCar(6));
  EXPECT_TRUE(TrainVisible("btnUpgradeAtk"));
}

TEST_F(UpgradeMenuTest, SecondCarAfterThreeAdsKeepsItsCounter) {
  OpenMenu();
  EXPECT_EQ(TextAt(std::string(kTrain) + "btnUnlockCar2/price"), "x3");
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Press(std::string(kTrain) + "btnUnlockCar2"));
    EXPECT_EQ(mediation->rewarded.back(), "Buy_Gun3");
    Watch();
  }
  // The third ad changes the car's type, takes the button away and leaves the counter at 0. The
  // count has a key of its own, apart from those of the guns.
  EXPECT_EQ(GameData::userData.Train.TrainType, TrainType::Type_2);
  EXPECT_FALSE(TrainVisible("btnUnlockCar2"));
  EXPECT_EQ(SettingsKeys::ads_buy_car.Get(), 0);
  EXPECT_EQ(TextAt(std::string(kTrain) + "nameCarTxt"), UnitData::Instance()->GetDataTrain(TrainType::Type_2)->name);
}

TEST_F(UpgradeMenuTest, TutorialStepsGiveFreeUpgradesWithTheirFadesAndEndForGood) {
  // The first pass writes nothing and so stands for a key never set; the second is a tutorial
  // already finished. Neither may bring up the overlay.
  for (int key : {0, 1}) {
    if (key) SettingsKeys::TutorialUpgradeKey.Set(key);
    OpenMenu();
    EXPECT_FALSE(Visible("UpgradeMenu/Panel/tutorialPanel")) << key;
    ui->GoBack();
  }
  // Minus one marks the tutorial as due.
  SettingsKeys::TutorialUpgradeKey.Set(-1);
  OpenMenu();
  const std::string overlay = "UpgradeMenu/Panel/tutorialPanel/";
  ASSERT_TRUE(Visible("UpgradeMenu/Panel/tutorialPanel"));
  EXPECT_FALSE(Visible(overlay + "btnStep1"));
  // The step's button comes in only after the overlay's opening fade, a little over 0.2 s after
  // the menu opens.
  Run(0.22f);
  ASSERT_TRUE(Visible(overlay + "btnStep1"));
  const engine::UIImage* dim = engine::FindWidget<engine::UIImage>(uiRoot, "UpgradeMenu/Panel/tutorialPanel");

  ASSERT_TRUE(Press(overlay + "btnStep1"));
  EXPECT_EQ(GameData::userData.GetGun(GunType::Type_1)->GunData.GunLevel, GunLevel::gun_lv2);
  // The free step works with no coins at all, and none are taken.
  EXPECT_EQ(GameData::userData.coin, 0);
  Run(0.1f);
  EXPECT_GT(dim->color.a, 0.f);  // on its way out, not there yet
  EXPECT_LT(dim->color.a, 0.5f);
  // The result of the press is not checked, because whether the button takes it does not matter;
  // what counts is that the gun stays at its second level.
  Press(overlay + "btnStep1");  // no second free step while it changes over
  EXPECT_EQ(GameData::userData.GetGun(GunType::Type_1)->GunData.GunLevel, GunLevel::gun_lv2);
  // Now 0.22 s after the first press: the buttons have changed over, and the dimming still has to
  // come back to its full 0.8.
  Run(0.12f);
  EXPECT_TRUE(Visible(overlay + "btnStep2"));
  EXPECT_FALSE(Visible(overlay + "btnStep1"));
  Run(0.5f);
  EXPECT_NEAR(dim->color.a, 0.8f, 0.01f);

  ASSERT_TRUE(Press(overlay + "btnStep2"));
  // The change above was complete after 0.22 + 0.5 s, so 0.8 s lets each step settle before the
  // next press; one made during the change would give nothing.
  Run(0.8f);
  ASSERT_TRUE(Press(overlay + "btnStep3"));
  Run(0.8f);
  EXPECT_EQ(GameData::userData.Train.TrainLevelAtk, TrainLevelAtk::train_Atk_lv2);
  EXPECT_EQ(GameData::userData.Train.TrainLevelHp, TrainLevelHP::train_Hp_lv2);
  ASSERT_TRUE(Press(overlay + "btnStep4"));
  // The last step stores 1, the value that kept the overlay away in the loop at the start.
  EXPECT_EQ(SettingsKeys::TutorialUpgradeKey.Get(), 1);
  EXPECT_FALSE(Visible("UpgradeMenu/Panel/tutorialPanel"));
  ASSERT_TRUE(Press("UpgradeMenu/Panel/btnBack"));
  Run(0.5f);
  EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);
  // The home screen has a tutorial panel of its own, which must stay away too.
  EXPECT_FALSE(Visible("MainMenu/tutorialPanel"));
}

TEST_F(UpgradeMenuTest, UpgradeDotEstimates) {
  struct Case {
    const char* name;
    int coin;
    int type2Level;  // -1: Type_2 locked
    bool dot;
  };
  // Type_1 needs 160 by the estimate and the train 86: the cases stay below both except where
  // Type_2 is the point. Type_2 at level index 2 has the speed score 87: the estimate is 207.
  const Case cases[] = {
      {"nothing affordable", 85, -1, false},
      {"train step", 86, -1, true},
      {"Type_2 estimate reached", 207, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh record, so levels set by the case before cannot light the dot.
    GameData::userData = UserData();
    GameData::userData.coin = c.coin;
    if (c.type2Level >= 0) {
      SetGun(GunType::Type_2, c.type2Level, 0);
      // Keep the train and Type_1 out of reach so only Type_2 can light the dot.
      GameData::userData.Train.TrainLevelAtk = TrainLevelAtk::train_Atk_lv15;
      // Index 14 is the end of both tracks, so the car has no step left to offer.
      GameData::userData.Train.TrainLevelHp = TrainLevelHP::train_Hp_lv15;
      // One coin less than the estimate, 206 against 207, must not be enough.
      GameData::userData.coin = c.coin - 1;
      EXPECT_FALSE(NoticeIconUpgrade::CheckCanUpgradeGun(GunType::Type_2));
      GameData::userData.coin = c.coin;
      // The dot goes by an estimate of its own, while the gun page charges what PriceOf returns.
      // For this gun the two differ, so a lit dot does not promise that the coins cover the real
      // price.
      EXPECT_NE(GunUpgradeUI::PriceOf(*GameData::userData.GetGun(GunType::Type_2)), c.coin);
    }
    GameData::userData.curentLevelNum = 3;
    ui->Show<MainMenu>(false, false);
    EXPECT_EQ(Visible("MainMenu/btnUpgrade/noti"), c.dot);
  }
  // At an awake point the dot is lit by 5 x rank + 5 coins, pet coins or not.
  GameData::userData = UserData();
  GameData::userData.Train.TrainLevelAtk = TrainLevelAtk::train_Atk_lv15;
  GameData::userData.Train.TrainLevelHp = TrainLevelHP::train_Hp_lv15;
  SetGun(GunType::Type_1, 5, 1);
  // Rank index 1 gives 5 x 1 + 5 = 10, so 10 coins are just enough and 9 are not. The fresh record
  // holds no pet coins, which shows that coins alone decide.
  GameData::userData.coin = 10;
  EXPECT_TRUE(NoticeIconUpgrade::CheckCanUpgradeGun(GunType::Type_1));
  GameData::userData.coin = 9;
  EXPECT_FALSE(NoticeIconUpgrade::CheckCanUpgradeGun(GunType::Type_1));
}

}  // namespace
