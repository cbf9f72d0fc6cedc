// The train's rules: what a hit does (critical doubling, exact death, shield, ended level),
// damage skins and fire, healing and maximum raise, the drive moves and the repair.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestKit.h"
#include "TrainRig.h"
#include "engine/render/TextLabel.h"
#include "game/combat/train/TextFly.h"
#include "game/core/EventDispatcher.h"

namespace {

// Kept outside the fixture because the listener is a plain function with no object to count in.
// SetUp sets it back to zero for the next test.
int takeDamePosts = 0;
void CountTakeDame(engine::Component*, void*) { ++takeDamePosts; }

class TrainTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    takeDamePosts = 0;
    // Registered after the base set-up and before the train is built, so the count covers whatever
    // the train posts from its first moment.
    EventDispatcher::Instance()->RegisterListener(EventID::TAKE_DAME, EventListener::FromFunction(&CountTakeDame));
    train = flow_test::BuildTrain(engine);
    engine.Tick(0.02f);
  }
  // InitTrain takes hit points and type from the user data, so they are written first. A test may
  // call this again to start over with the same train.
  void InitWith(int hp, TrainType type = TrainType::Type_1) {
    GameData::userData.Train.TrainHp = hp;
    GameData::userData.Train.TrainType = type;
    train->InitTrain(false);
  }
  // Texts of the floating numbers now on screen.
  std::vector<const TextFly*> Numbers() {
    std::vector<TextFly*> all;
    engine.FindObjectsOfType(all);
    return {all.begin(), all.end()};
  }
  TrainBase* train = nullptr;
};

// The critical flag doubles 150 to 300, which leaves 700 of 1000. The floating number shows the
// 300 actually taken, and the hit posts one event.
TEST_F(TrainTest, CriticalHitDoublesAndFloatsTheDoubledNumberInTheCriticalColour) {
  InitWith(1000);
  train->OnTakeDame(150, true, false);
  EXPECT_EQ(train->currHp, 700);
  EXPECT_EQ(train->healthBar->currentHp, 700);
  EXPECT_EQ(takeDamePosts, 1);
  bool found = false;
  for (const TextFly* number : Numbers())
    if (number->value && number->value->text == "-300") {
      found = true;
      EXPECT_EQ(number->value->color, TextFly::kCriticalColor);
    }
  EXPECT_TRUE(found);
  // Once popped in, the critical number stands larger than an ordinary one.
  train->OnTakeDame(10, false, false);
  // About 0.4 s, enough for both numbers to finish popping in. Their scales are compared after
  // that, as they are still changing before.
  for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
  float critical = 0.f, ordinary = 0.f;
  for (const TextFly* number : Numbers()) {
    if (!number->value) continue;
    if (number->value->text == "-300") critical = number->transform()->localScale().x;
    if (number->value->text == "-10") ordinary = number->transform()->localScale().x;
  }
  EXPECT_GT(critical, ordinary * 1.4f);
}

// Death comes at exactly 0, not at 1. The two hits that count arrive through different calls and
// post one event each, and the hit on the dead train adds none, so the total stays at 2.
TEST_F(TrainTest, AHitLeavingExactlyZeroKillsAndOneSurvives) {
  InitWith(1000);
  train->OnTakeDame(999, false, false);
  EXPECT_EQ(train->currHp, 1);
  EXPECT_TRUE(train->IsAlive());
  EXPECT_FALSE(DynamicValue::carDie);
  train->OnTakeDameBullet(1);
  EXPECT_EQ(train->currHp, 0);
  EXPECT_TRUE(DynamicValue::carDie);
  EXPECT_FALSE(train->collider->enabled());
  EXPECT_TRUE(train->fxDie->activeSelf());
  EXPECT_EQ(train->healthBar->currentHp, 0);
  // A dead train ignores further hits.
  train->OnTakeDame(10, false, true);
  EXPECT_EQ(takeDamePosts, 2);
}

// A critical 80 takes 160 from 100, and the result is held at 0 instead of -60.
TEST_F(TrainTest, OverkillNeverGoesBelowZero) {
  InitWith(100);
  train->OnTakeDame(80, true, true);
  EXPECT_EQ(train->currHp, 0);
  EXPECT_TRUE(DynamicValue::carDie);
}

TEST_F(TrainTest, SkinsFollowTheHitPointThresholds) {
  struct Case {
    TrainType type;
    int hp;  // of 1000
    const char* skinBefore;
    const char* expected;
  };
  // The skin before matters, because 700 of 1000 is expected to leave Car_1_60 as it was. Exactly
  // 600 gives the 40 skin, while 590 gives the 60 skin. Type_3 stays on "default" even at 300.
  const Case cases[] = {
      {TrainType::Type_1, 1000, "Car_1_40", "Car_1"}, {TrainType::Type_1, 590, "Car_1", "Car_1_60"},
      {TrainType::Type_1, 600, "Car_1", "Car_1_40"},  {TrainType::Type_1, 700, "Car_1_60", "Car_1_60"},
      {TrainType::Type_1, 300, "Car_1", "Car_1_40"},  {TrainType::Type_2, 590, "Car_2", "Car_2_60"},
      {TrainType::Type_2, 1000, "Car_2_40", "Car_2"}, {TrainType::Type_3, 300, "default", "default"},
  };
  for (const Case& c : cases) {
    InitWith(1000, c.type);
    train->skeleton->SetSkin(c.skinBefore);
    train->currHp = c.hp;
    train->UpdateVisualCar();
    EXPECT_EQ(train->currentSkin(), c.expected) << c.hp << " of type " << static_cast<int>(c.type);
    // The fire limits are strict. 600 / 1000 rounds to the same float as 0.6f, so at 600 the small
    // fire is still off, at 590 it is on, and at 300 both fires burn.
    const float p = c.hp / 1000.f;
    EXPECT_EQ(train->fxFireSmall->activeSelf(), p < 0.6f) << c.hp;
    EXPECT_EQ(train->fxFireBig->activeSelf(), p < 0.4f) << c.hp;
  }
}

TEST_F(TrainTest, InitDressesTheBodyAndShieldByTrainType) {
  InitWith(1000, TrainType::Type_2);
  EXPECT_EQ(train->currentSkin(), "Car_2");
  EXPECT_TRUE(train->skillShield->activeSelf());
  // Undoes what the Type_2 set-up did. The second call then shows that Type_3 neither switches the
  // shield object on nor changes the skin.
  train->skillShield->SetActive(false);
  train->skeleton->SetSkin("default");
  InitWith(1000, TrainType::Type_3);
  EXPECT_EQ(train->currentSkin(), "default");
  EXPECT_FALSE(train->skillShield->activeSelf());
}

TEST_F(TrainTest, HealingClampsAtTheMaximumButFloatsTheFullAmount) {
  InitWith(3000);
  train->currHp = 2900;
  // The health bar keeps its own hit points, so it is lowered together with the train to start
  // from a matching state.
  train->healthBar->currentHp = 2900;
  train->IncreaseHp(500);
  EXPECT_EQ(train->currHp, 3000);
  EXPECT_EQ(train->healthBar->currentHp, 3000);
  bool found = false;
  for (const TextFly* number : Numbers()) found = found || (number->value && number->value->text == "+ 500");
  EXPECT_TRUE(found);
}

// A full train gains the 200 as health too and stays full at 3200, but a damaged one keeps its
// 2000. That is 0.625 of the new maximum, which the 0.6 limit of the skin test would leave without
// fire, while the wider window used here lights the small one.
TEST_F(TrainTest, MaximumRaiseKeepsAFullTrainFullAndShowsFireByItsWindow) {
  InitWith(3000);
  train->IncreaseMaxHp(200);
  EXPECT_EQ(train->currHp, 3200);
  EXPECT_EQ(train->maxHp, 3200);
  EXPECT_EQ(train->healthBar->currentHp, 3200);
  EXPECT_EQ(train->healthBar->maxHp, 3200);

  InitWith(3000);
  train->OnTakeDame(1000, false, false);  // 2000 of 3000
  train->IncreaseMaxHp(200);
  EXPECT_EQ(train->currHp, 2000);
  EXPECT_EQ(train->maxHp, 3200);
  EXPECT_EQ(train->healthBar->currentHp, 2000);
  EXPECT_TRUE(train->fxFireSmall->activeSelf());  // 0.4 x 3200 < 2000 < 0.7 x 3200
  EXPECT_FALSE(train->fxFireBig->activeSelf());
}

// The shield flag covers both ways of being hit, even with a critical hit.
TEST_F(TrainTest, ShieldAbsorbsTheWholeHitWithoutAnEvent) {
  InitWith(1000);
  DynamicValue::car_have_shield = true;
  train->OnTakeDame(500, true, true);
  train->OnTakeDameBullet(500);
  EXPECT_EQ(train->currHp, 1000);
  EXPECT_EQ(takeDamePosts, 0);
  EXPECT_EQ(train->healthBar->currentHp, 1000);
}

TEST_F(TrainTest, AfterTheLevelEndedHitsAreDroppedAndDeathOnlyRecords) {
  InitWith(1000);
  DynamicValue::endLevel = true;
  train->OnTakeDame(5000, false, true);
  EXPECT_EQ(train->currHp, 1000);
  EXPECT_EQ(takeDamePosts, 0);
  // Called directly because hits no longer reach it once the level has ended. It still records the
  // death but leaves the collider, the effect and the health bar alone.
  train->Die();
  EXPECT_TRUE(DynamicValue::carDie);
  EXPECT_TRUE(train->collider->enabled());
  EXPECT_FALSE(train->fxDie->activeSelf());
  EXPECT_EQ(train->healthBar->currentHp, 1000);
}

// Driving out takes 1 s and reports 2, driving in takes 3 s and reports 3. Each is checked 0.04 s
// before and after its time, so finishing early fails as well as finishing late.
TEST_F(TrainTest, DriveMovesReachTheirStopsOnTimeAndReportTheirCode) {
  InitWith(1000);
  std::vector<int> codes;
  train->AnimGoOutStation([&](int code) { codes.push_back(code); });
  Run(0.96f);
  EXPECT_TRUE(codes.empty());
  Run(0.08f);
  ASSERT_EQ(codes, std::vector<int>{2});
  EXPECT_NEAR(train->transform()->position().x, 2.f, 1e-4f);

  DynamicValue::canShoot = true;
  train->AnimGoInStation([&](int code) { codes.push_back(code); });
  // Shooting is blocked as soon as the drive in begins, before a tick has passed.
  EXPECT_FALSE(DynamicValue::canShoot);
  Run(2.96f);
  EXPECT_EQ(codes.size(), 1u);
  Run(0.08f);
  EXPECT_EQ(codes, (std::vector<int>{2, 3}));
  EXPECT_NEAR(train->transform()->position().x, -1.f, 1e-4f);
}

TEST_F(TrainTest, RepairHealsTheRepairAmountWhenItsAnimationEnds) {
  InitWith(3000);
  train->OnTakeDame(1000, false, false);
  // FixAnim is called on its own here, so the test switches the repair object on first. The
  // animation ends between 2.3 s and 2.5 s, then heals 500 and switches the object off again.
  train->animFix->gameObject()->SetActive(true);
  train->FixAnim();
  Run(2.3f);
  EXPECT_EQ(train->currHp, 2000);
  Run(0.2f);
  EXPECT_EQ(train->currHp, 2500);
  EXPECT_FALSE(train->animFix->gameObject()->activeSelf());
}

// The damage comes from AtkBsGun2, not from an argument. By 0.5 s it has taken 400 from 3000,
// while the bomb's object stays on until its animation is over, at the latest by 1.5 s.
TEST_F(TrainTest, GunBossBombHitsAtItsEventAsABossHit) {
  InitWith(3000);
  DynamicValue::AtkBsGun2 = 400;
  train->OnHitBsAtk2();
  EXPECT_TRUE(train->animBsAtk2->gameObject()->activeSelf());
  Run(0.5f);
  EXPECT_EQ(train->currHp, 2600);
  Run(1.0f);
  EXPECT_FALSE(train->animBsAtk2->gameObject()->activeSelf());
}

}  // namespace
