// The ability choice screen: the three layouts, the draw, the roll, the gold gift and the hand-back
// to the game flow, on the screen tree the play scene builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "AbilityTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/AbilityScreens.h"
#include "game/services/AdManager.h"
#include "game/services/MediationManager.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "sdk/AdsNetwork.h"

namespace {

using abil_test::AbilityTest;

// Tests the ability choice screen on a UI tree that also holds the HUD, with a train, a gun and a
// game manager around it. A test sets level, hit points, coins or tutorial flag, opens a layout
// for a game state, lets the roll end and clicks a slot. Results are read from the offered types,
// the received list, the coins and the manager's state. Most of that is static, so values are set
// again before the draw that depends on them. The second fixture adds the advertisement services
// for the paid slots.
template <size_t N>
bool In(const std::array<AbilityType, N>& list, AbilityType t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

class SelectAbilityMenuTest : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    train = MakeTrain();
    MakeGun(100, 10.f);
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    abil_test::ResetAbilityState();  // the game manager puts the bonus percentages as play has them
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    ui->AddComponent<engine::Canvas>();
    views = ui->AddComponent<UIManager>();
    // The HUD is needed although another screen is under test: a starting pick ends by showing it.
    BuildHud(ui->transform());
    menu = BuildSelectAbilityMenu(ui->transform());
    SettingsKeys::isShowTutorialStartGame.Set();  // the run starts at home, not in the tutorial
    engine.Tick(0.02f);                           // the view manager collects its screens and starts the run
    // Cleared after the run has started and before the screen opens, so that the tests begin with
    // the ordinary offers.
    DynamicValue::inTutorial = false;
    views->Show<SelectAbilityMenu>(true);
  }

  AbilityType Offered(const engine::Ref<AbilityBtnHandel>& slot) const { return slot->m_Type.type; }
  engine::UIButton* Button(const engine::Ref<AbilityBtnHandel>& slot) const { return slot->btn.Get(); }
  // Draws once and lets the roll finish.
  void Draw(GameState stage) {
    // The manager's state and the stage passed to the screen are kept equal, as later checks
    // compare the state after a pick.
    gm->State = stage;
    menu->InitAbilityMenu(stage);
    // The extra 0.05 s takes the clock past the end of the roll, since slots refuse taps until
    // then.
    Run(AbilityBtnHandel::kRollSeconds + 0.05f);
  }

  TrainBase* train = nullptr;
  GameManager* gm = nullptr;
  UIManager* views = nullptr;
  SelectAbilityMenu* menu = nullptr;
};

TEST_F(SelectAbilityMenuTest, OrdinaryDrawNeverRepeatsSlotsOneAndTwoAndSlotThreeComesFromTheAdList) {
  struct Case {
    int level;
    bool smallPool;
  };
  // Levels 4 and 5 are the two sides of the change from the small to the large pool; 1 and 12 lie
  // well inside each.
  for (const Case c : {Case{1, true}, Case{4, true}, Case{5, false}, Case{12, false}}) {
    GameData::userData.curentLevelNum = c.level;
    std::set<AbilityType> seen;
    for (int i = 0; i < 200; ++i) {
      menu->GetRandomAbilityBtn(false);
      // The types can be read straight after the draw: they are fixed at once and do not wait for
      // the roll to finish.
      const AbilityType a = Offered(menu->slot1Btn), b = Offered(menu->slot2Btn), ad = Offered(menu->slot3Btn);
      ASSERT_NE(a, b) << "level " << c.level;
      if (c.smallPool) {
        EXPECT_TRUE(In(StaticValue::ListBoosterlevel_2_Normal, a) && In(StaticValue::ListBoosterlevel_2_Normal, b));
        EXPECT_TRUE(In(StaticValue::ListBoosterlevel_2_Ads, ad)) << static_cast<int>(ad);
      } else {
        EXPECT_TRUE(In(StaticValue::ListBoosterlevel_5_Normal, a) && In(StaticValue::ListBoosterlevel_5_Normal, b));
        EXPECT_TRUE(In(StaticValue::ListBoosterlevel_5_Ads, ad));
      }
      seen.insert(a);
      seen.insert(b);
    }
    // Each count is 0 or 1 because the set holds a type once. The sum is 0 while both second-rank
    // abilities are kept out and 2 when both turned up somewhere in the 400 offers of slots one
    // and two.
    EXPECT_EQ(seen.count(AbilityType::MultiShot_R2) + seen.count(AbilityType::Double_bullet_R2), c.smallPool ? 0u : 2u)
        << "level " << c.level;
  }
}

TEST_F(SelectAbilityMenuTest, SlotThreeHealsFullyOnlyBelowHalfHitPoints) {
  // 499 of 1000 is just under half, so all 50 draws must give the full heal; a single other offer
  // ends the test.
  train->currHp = 499;
  for (int i = 0; i < 50; ++i) {
    menu->GetRandomAbilityBtn(false);
    ASSERT_EQ(Offered(menu->slot3Btn), AbilityType::Full_Healing);
  }
  train->currHp = 500;  // exactly half: the ordinary random offer
  std::set<AbilityType> offered;
  for (int i = 0; i < 50; ++i) {
    menu->GetRandomAbilityBtn(false);
    offered.insert(Offered(menu->slot3Btn));
  }
  // More than one type in 50 draws shows that the offer is random again, which a fixed full heal
  // could not produce.
  EXPECT_GT(offered.size(), 1u);
}

TEST_F(SelectAbilityMenuTest, TapsDuringTheRollAreIgnoredAndAPickHandsBackAfterAFifthOfASecond) {
  gm->State = GameState::EndPhase;
  menu->InitAbilityMenu(GameState::EndPhase);
  EXPECT_EQ(menu->title->text, "You reach booster");
  EXPECT_TRUE(menu->selectAbility->activeSelf());
  EXPECT_FALSE(menu->giftAbility->activeSelf());
  // The roll is bracketed: at 0.7 s the slot still shows its rolling icon and refuses the tap, at
  // 0.82 s it has stopped.
  Run(0.7f);
  EXPECT_FALSE(Click(Button(menu->slot1Btn)));
  EXPECT_TRUE(menu->slot1Btn->fakeIcon->activeSelf());
  EXPECT_TRUE(DynamicValue::List_Booster_Revecied.empty());

  Run(0.12f);
  EXPECT_FALSE(menu->slot1Btn->fakeIcon->activeSelf());
  const AbilityType picked = Offered(menu->slot1Btn);
  ASSERT_TRUE(Click(Button(menu->slot1Btn)));
  EXPECT_TRUE(menu->slot1Btn->effSlot->activeSelf());
  // One pick per opening: the other slots lock at once.
  EXPECT_FALSE(Click(Button(menu->slot2Btn)));
  ASSERT_FALSE(DynamicValue::List_Booster_Revecied.empty());
  // An empty offer is applied as a heal, so that is the entry to look for.
  const AbilityType recorded = picked == AbilityType::None ? AbilityType::Healing : picked;
  EXPECT_NE(std::find(DynamicValue::List_Booster_Revecied.begin(), DynamicValue::List_Booster_Revecied.end(), recorded),
            DynamicValue::List_Booster_Revecied.end());

  // At 0.1 s after the tap the phase is unchanged; at 0.24 s the hand-back has happened.
  Run(0.1f);
  EXPECT_EQ(gm->State, GameState::EndPhase);
  Run(0.14f);
  EXPECT_EQ(gm->State, GameState::NextPhase);
}

TEST_F(SelectAbilityMenuTest, ASlotHiddenMidRollAnswersWhenShownAgain) {
  gm->State = GameState::EndPhase;
  menu->InitAbilityMenu(GameState::EndPhase);
  Run(0.3f);
  // Hiding the object in the middle of the roll must also finish it. If the roll were just cut
  // off, the rolling icon would stay and the slot would never accept a tap.
  menu->slot2Btn->gameObject()->SetActive(false);
  menu->slot2Btn->gameObject()->SetActive(true);
  EXPECT_FALSE(menu->slot2Btn->fakeIcon->activeSelf());
  EXPECT_TRUE(Click(Button(menu->slot2Btn)));
}

TEST_F(SelectAbilityMenuTest, StartingPickContinuesTheLevelStart) {
  Draw(GameState::StartUp);
  EXPECT_EQ(menu->title->text, "Select a starting ability!");
  ASSERT_TRUE(Click(Button(menu->slot2Btn)));
  Run(0.3f);
  // From this state the pick leads to the HUD, unlike the end-of-phase pick, which moves the game
  // state on.
  EXPECT_NE(views->CurrentView<Hud>(), nullptr);
}

TEST_F(SelectAbilityMenuTest, TutorialOffersTheFixedThreeAllFree) {
  DynamicValue::inTutorial = true;
  struct Case {
    int hp;
    AbilityType third;
  };
  // 799 of 1000 is far above the half used in ordinary draws, so the tutorial has its own, higher
  // limit for the full heal. This case comes last because the tap after the loop expects that
  // heal.
  for (const Case c : {Case{1000, AbilityType::Double_bullet_R2}, Case{799, AbilityType::Full_Healing}}) {
    train->currHp = c.hp;
    Draw(GameState::StartUp);
    EXPECT_EQ(Offered(menu->slot1Btn), AbilityType::Bullet_Pierce);
    EXPECT_EQ(Offered(menu->slot2Btn), AbilityType::MultiShot);
    EXPECT_EQ(Offered(menu->slot3Btn), c.third);
    EXPECT_TRUE(menu->panelTutorial->activeSelf());
    EXPECT_TRUE(menu->fingers[1]->activeSelf());
    EXPECT_FALSE(menu->iconAds->activeSelf());
  }
  // Slot 3 is free in the tutorial: no advertisement stands between the tap and the pick.
  ASSERT_TRUE(Click(Button(menu->slot3Btn)));
  // Exactly one entry also shows that the two draws applied nothing by themselves.
  EXPECT_EQ(DynamicValue::List_Booster_Revecied, std::vector<AbilityType>{AbilityType::Full_Healing});
}

TEST_F(SelectAbilityMenuTest, StationGoldGiftNeedsOneHundredCoins) {
  struct Case {
    int coins;
    bool bought;
  };
  // The refused case has to run first: a purchase hides the gift and sets the claimed flag. 99
  // coins stay 99, while 100 are spent down to 0.
  for (const Case c : {Case{99, false}, Case{100, true}}) {
    GameData::userData.coin = c.coins;
    Draw(GameState::FixTrain);
    EXPECT_EQ(menu->title->text, "Booster from the Station!");
    EXPECT_TRUE(In(StaticValue::ListBoosterFixCar, Offered(menu->slotGift1)));
    EXPECT_TRUE(In(StaticValue::ListBoosterFixCarAds, Offered(menu->slotGift2)));
    DynamicValue::List_Booster_Revecied.clear();
    // The click result is left unchecked; whether the gift was bought is judged by coins, flag,
    // visibility and list.
    Click(Button(menu->slotGift1));
    EXPECT_EQ(GameData::userData.coin, c.bought ? 0 : c.coins) << c.coins;
    EXPECT_EQ(DynamicValue::isClaimBoosterFix, c.bought);
    EXPECT_EQ(menu->slotGift1->gameObject()->activeSelf(), !c.bought);
    // The slot's parent goes with it, so no empty frame remains on the screen.
    EXPECT_EQ(menu->slotGift1->transform()->parent()->gameObject()->activeSelf(), !c.bought);
    EXPECT_EQ(DynamicValue::List_Booster_Revecied.size(), c.bought ? 1u : 0u);
  }
  // The station layout stays up after a gift; a re-shown screen keeps the taken gift hidden.
  menu->Hide();
  menu->Show();
  EXPECT_FALSE(menu->slotGift1->gameObject()->activeSelf());
  EXPECT_TRUE(menu->slotGift2->gameObject()->activeSelf());
}

TEST_F(SelectAbilityMenuTest, NextStationAppearsAfterTwoRealSeconds) {
  gm->State = GameState::FixTrain;
  menu->InitAbilityMenu(GameState::FixTrain);
  // Stopped after the screen has opened. A wait on scaled time would never end, whereas the real
  // one is still open at 1.9 s and over at 2.1 s.
  engine::Time::SetTimeScale(0.f);  // counted in real time
  Run(1.9f);
  EXPECT_FALSE(menu->nextStation->gameObject()->activeSelf());
  Run(0.2f);
  ASSERT_TRUE(menu->nextStation->gameObject()->activeSelf());
  // Back to normal speed before the press, so whatever it starts does not sit on a stopped clock.
  engine::Time::SetTimeScale(1.f);
  ASSERT_TRUE(Click(menu->nextStation.Get()));
}

TEST_F(SelectAbilityMenuTest, UpgradeButtonFromLevelThree) {
  // The button's visibility is worked out when the screen is shown, so each level needs a hide and
  // a show to take effect.
  for (const auto& [level, shown] : {std::pair{2, false}, std::pair{3, true}}) {
    GameData::userData.curentLevelNum = level;
    menu->Hide();
    menu->Show();
    EXPECT_EQ(menu->btnUpgrade->gameObject()->activeSelf(), shown) << level;
  }
  // Leaving for the upgrade screens abandons the level and forgets the way back.
  views->m_History.emplace_back(menu);
  ASSERT_TRUE(Click(menu->btnUpgrade.Get()));
  EXPECT_TRUE(DynamicValue::openUpgrade);
  // The screen was put into the history by hand just before, so an empty history proves it was
  // cleared and not merely unused.
  EXPECT_TRUE(views->m_History.empty());
}

// Slot 3 and the second station gift are paid by a rewarded advertisement watched to the end.
class AdPaidOfferTest : public SelectAbilityMenuTest {
 protected:
  void SetUp() override {
    SelectAbilityMenuTest::SetUp();
    sdk::AdsSettings& settings = engine.System<sdk::AdsNetwork>().settings();
    // Short times keep the tests quick: 0.1 s to start and 0.3 s to load fit easily into the 1 s
    // the tests wait after Init.
    settings.initDelaySeconds = 0.1f;
    settings.loadDelaySeconds = 0.3f;
    settings.rewardedSeconds = 0.5f;
    engine::GameObject* facade = engine::GameObject::Create("AdManager");
    ads = facade->AddComponent<AdManager>();
    engine::GameObject::Create("Mediation", facade->transform())->AddComponent<MediationManager>();
    // The hook is static but captures this fixture, so TearDown has to remove it before the
    // fixture goes away.
    AdManager::showNotice = [this](const std::string& text) { notices.push_back(text); };
  }
  void TearDown() override {
    // The hook goes first, then the ad manager, and the base fixture last, in reverse order of
    // set-up.
    AdManager::showNotice = nullptr;
    AdManager::Reset();
    SelectAbilityMenuTest::TearDown();
  }
  void WatchToTheEnd() {
    sdk::AdsNetwork& network = engine.System<sdk::AdsNetwork>();
    // Up to 4 s for an advertisement of 0.5 s; closing is pressed as soon as it is allowed, which
    // counts as watched to the end.
    for (int i = 0; i < 200 && !network.screen().canClose; ++i) engine.Tick(0.02f);
    // A failed assert leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(network.PressClose());
    // A few more ticks let the reward reach the screen before the caller looks at it.
    Run(0.1f);
  }

  AdManager* ads = nullptr;
  std::vector<std::string> notices;
};

TEST_F(AdPaidOfferTest, SlotThreePaysOutOnlyAfterTheAdvertisement) {
  Draw(GameState::EndPhase);
  // No advertisement loaded yet: the offer stays and nothing is applied.
  ASSERT_TRUE(Click(Button(menu->slot3Btn)));
  // Longer than the usual hand-back, so a pick applied by mistake would have had time to show. The
  // failed try must not use up the one pick either, as the same slot is tapped again below.
  Run(0.3f);
  EXPECT_TRUE(menu->slot3Btn->gameObject()->activeSelf());
  EXPECT_TRUE(DynamicValue::List_Booster_Revecied.empty());
  EXPECT_FALSE(notices.empty());

  ads->Init();
  Run(1.f);
  ASSERT_TRUE(ads->IsLoadedRV());
  ASSERT_TRUE(Click(Button(menu->slot3Btn)));
  // Tapping alone grants nothing; the ability is recorded after the advertisement has been closed.
  EXPECT_TRUE(DynamicValue::List_Booster_Revecied.empty());
  WatchToTheEnd();
  EXPECT_FALSE(menu->slot3Btn->gameObject()->activeSelf());
  EXPECT_EQ(DynamicValue::List_Booster_Revecied.size(), 1u);
  Run(0.3f);
  EXPECT_EQ(gm->State, GameState::NextPhase);
}

TEST_F(AdPaidOfferTest, StationAdGiftIsTakenAndTheLayoutStays) {
  ads->Init();
  Run(1.f);
  Draw(GameState::FixTrain);
  ASSERT_TRUE(Click(Button(menu->slotGift2)));
  WatchToTheEnd();
  // Each station gift has its own claimed flag, so taking this one leaves the gold gift on offer.
  EXPECT_TRUE(DynamicValue::isClaimBoosterAdsFix);
  EXPECT_FALSE(menu->slotGift2->gameObject()->activeSelf());
  EXPECT_TRUE(menu->slotGift1->gameObject()->activeSelf());
  EXPECT_EQ(DynamicValue::List_Booster_Revecied.size(), 1u);
  EXPECT_EQ(gm->State, GameState::FixTrain);
  EXPECT_NE(views->CurrentView<SelectAbilityMenu>(), nullptr);
}

}  // namespace
