// The melee bosses: critical blows, BossStartGame's strength on level 1, its support rewards and
// its flight in the tutorial, BossRob's pet and gem with the kill counted at despawn, and
// BossFinal's plain death.

#include <string_view>

#include "BossTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scheduler/InvokeTimers.h"
#include "engine/ui/Canvas.h"
#include "game/combat/allies/PetBase.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/BossFinal.h"
#include "game/combat/enemies/BossRob.h"
#include "game/combat/enemies/BossStartGame.h"
#include "game/combat/train/HealthBar.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/AbilityScreens.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/StressReceiver.h"

namespace {

using engine::Vector3;

// Spawns bosses from their prefabs, provokes them by calling their attack, animation event and
// damage methods directly, and reads the outcome from the train, the pools, the death counter and
// the global GameData and DynamicValue state. Boss gives an initialised boss and WaitingSupport an
// inactive support tied to the train, so a support that turns active is the sign that boarding has
// begun. Strength is worked out from the current level when the boss is initialised, so a test
// that depends on the level sets it before calling Boss. The cases of a table share one fixture,
// so each one resets the globals it reads and removes its objects before the next begins.
class MeleBossTest : public boss_test::BossTest {
 protected:
  template <class T>
  T* Boss(std::string_view prefab) {
    // A failed spawn is handed back as null, which lets the caller's assertion report it by prefab
    // name.
    T* boss = SpawnEnemy<T>(prefab, {12.f, 1.f, 0.f});
    if (boss) boss->InitEnemy();
    return boss;
  }
  // A support of that kind waiting off the train, as the run sets them up.
  SupportBase* WaitingSupport(SupportType type) {
    engine::GameObject* go =
        engine::Prefabs::Instantiate(SupportPrefabName(type), {-20.f, 0.f, 0.f}, engine::Quaternions::identity);
    auto* support = go ? go->GetComponent<SupportBase>() : nullptr;
    if (!support) return nullptr;
    // The train is assigned before Init, and the object is switched off only after Init has run.
    support->train = train;
    support->Init(type);
    go->SetActive(false);
    return support;
  }
};

TEST_F(MeleBossTest, CriticalStrikesDoubleTheBlowWithTheBossReaction) {
  struct Case {
    std::string_view prefab;
    bool shakes;
  };
  const Case cases[] = {{"b1", true}, {"b2", true}, {"b3", false}};
  auto* shake = engine::GameObject::Create("camera")->AddComponent<StressReceiver>();
  // Set before any boss is spawned, because the expected attack of 20 is that of level 2.
  GameData::userData.curentLevelNum = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    auto* boss = Boss<BossMeleBase>(c.prefab);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->atk, 20) << "10 x (2 + 2) / 2";
    EXPECT_EQ(boss->healthBar->maxHp, boss->maxHp);
    // The train is refilled for each boss, so both damage checks below count down from full hit
    // points.
    train->currHp = train->maxHp;
    // Takes off a unit of stress, so that shaking left by the boss before does not lift b3 over
    // the threshold of 1.
    shake->InduceStress(-1.f);

    // A chance of 0 or 1 fixes the outcome of the draw that MeleAttack stores in isCritical. The
    // test then sends the matching hit event by hand instead of waiting for the animation to reach
    // it.
    boss->criticalChance = 0.f;
    boss->MeleAttack();
    EXPECT_FALSE(boss->isCritical);
    boss->HandleEvent(AnimStage::attack);
    EXPECT_EQ(train->currHp, train->maxHp - 20) << "a plain blow";
    engine.Tick(0.02f);

    boss->criticalChance = 1.f;
    boss->MeleAttack();
    EXPECT_TRUE(boss->isCritical);
    engine.Tick(0.02f);
    const std::string_view state = boss->animator->currentState();
    // b3 has two critical animations and may pick either, so both states are accepted for it
    // alone.
    EXPECT_TRUE(state == "Attack2" || (c.prefab == "b3" && state == "Skill")) << state;
    boss->HandleEvent(AnimStage::attack_critical);
    // The train was not refilled in between, so the plain 20 and the critical 40 add up to 60
    // lost.
    EXPECT_EQ(train->currHp, train->maxHp - 20 - 40) << "twice atk";
    EXPECT_EQ(shake->trauma() >= 1.f, c.shakes) << "the train's own boss reaction shakes less";
    engine::Pools::Get("Enemys").Despawn(boss->gameObject());
  }

  // With the designers' 0.5 about half of the strikes are critical.
  auto* boss = Boss<BossFinal>("b3");
  boss->criticalChance = 0.5f;
  // 400 draws at 0.5 average 200 with a standard deviation of 10, so the bounds of 150 and 250 lie
  // five deviations out and a chance failure is very unlikely.
  int critical = 0;
  for (int i = 0; i < 400; ++i) {
    boss->MeleAttack();
    critical += boss->isCritical ? 1 : 0;
  }
  EXPECT_GT(critical, 150);
  EXPECT_LT(critical, 250);
}

// The ordinary formula gives 10 x (1 + 2) / 2 = 15 on level 1, which is what b3 keeps. b1 has five
// times that, 75, and on level 2 it is back to the plain 20, so the factor belongs to this one
// boss on this one level.
TEST_F(MeleBossTest, StartGameBossHitsFiveTimesAsHardOnLevelOne) {
  const struct {
    std::string_view prefab;
    int level;
    int atk;
  } cases[] = {{"b1", 1, 75}, {"b1", 2, 20}, {"b3", 1, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prefab << " level " << c.level);
    GameData::userData.curentLevelNum = c.level;
    auto* boss = Boss<BossMeleBase>(c.prefab);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->atk, c.atk);
    engine::Pools::Get("Enemys").Despawn(boss->gameObject());
  }
}

TEST_F(MeleBossTest, StartGameBossRewardsASupportByTutorialKeyAndLevel) {
  struct Case {
    const char* name;
    bool tutorialShown;
    bool type1Unlocked;
    bool type2Unlocked;
    int level;
    int boards;  // 0 none, else the SupportType number + 1
  };
  const Case cases[] = {
      {"first kill gives Type_1", false, false, false, 1, 1},
      {"Type_1 owned: Type_2 is added, shown on level 3", false, true, false, 3, 2},
      {"Type_2 added on another level: not shown", true, false, false, 4, 0},
      {"Type_2 owned: shown again on level 10", true, false, true, 10, 2},
      {"Type_2 owned: nothing on level 3", true, false, true, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::userData = UserData();
    if (c.type1Unlocked) GameData::userData.listSupportUnlocked.push_back(SupportType::Type_1);
    if (c.type2Unlocked) GameData::userData.listSupportUnlocked.push_back(SupportType::Type_2);
    // The key is set or deleted for every case, since a value left by the case before would select
    // another reward.
    if (c.tutorialShown) {
      SettingsKeys::isShowTutorialStartGame.Set();
    } else {
      SettingsKeys::isShowTutorialStartGame.Delete();
    }
    GameData::userData.curentLevelNum = c.level;
    // Both kinds wait in every case, so the test also sees that the one not rewarded stays
    // inactive.
    SupportBase* type1 = WaitingSupport(SupportType::Type_1);
    SupportBase* type2 = WaitingSupport(SupportType::Type_2);
    ASSERT_TRUE(type1 && type2);
    deaths->deaths = 0;
    DynamicValue::Exp_In_Level = 0;

    auto* boss = Boss<BossStartGame>("b1");
    ASSERT_NE(boss, nullptr);
    // A blow equal to the remaining hit points is enough to kill.
    boss->OnTakeDame(boss->currHp, false);
    EXPECT_EQ(DynamicValue::Exp_In_Level, 2 * boss->expClaim);
    EXPECT_EQ(engine::Pools::Get("Currencys").spawnedCount(), 1) << "a gem is thrown out";
    // Apart from the first kill, which gives Type_1, every case ends with Type_2 unlocked, even on
    // level 4 where it does not board.
    EXPECT_TRUE(GameData::userData.CheckUnlockedSupport(SupportType::Type_2) || c.boards == 1);
    EXPECT_EQ(type1->gameObject()->activeSelf(), c.boards == 1);
    EXPECT_EQ(type2->gameObject()->activeSelf(), c.boards == 2);
    if (c.boards == 0) {
      EXPECT_EQ(deaths->deaths, 1) << "nothing boards: the kill counts at once";
    } else {
      EXPECT_EQ(deaths->deaths, 0) << "the kill counts once the support is aboard";
      Run(20.f);
      EXPECT_EQ(deaths->deaths, 1);
    }
    // By now the boss object has gone as well, and its removal must not count the kill a second
    // time.
    Run(3.5f);
    EXPECT_EQ(deaths->deaths, 1);
    EXPECT_EQ(LiveEnemies(), 0);
    // The gem and both supports are cleared away because the next case again expects exactly one
    // gem and its own pair of supports.
    engine::Pools::Get("Currencys").DespawnAll();
    engine::Destroy(type1->gameObject());
    engine::Destroy(type2->gameObject());
    // Destroyed objects are released at the end of a frame, so one tick is needed before the next
    // case sets up.
    engine.Tick(0.02f);
  }
}

// With 1000 hit points the threshold is 500: a train at 400 is low enough for the flight and one
// at 900 is not. The flight also needs inTutorial, while the tutorial key only decides whether
// Type_1 boards.
TEST_F(MeleBossTest, InTheTutorialTheStartGameBossFleesOnceTheTrainIsBelowHalf) {
  struct Case {
    const char* name;
    bool inTutorial;
    int trainHp;
    bool tutorialShown;
    bool flees;
    bool supportBoards;
  };
  const Case cases[] = {
      {"tutorial, train low: flees and Type_1 boards", true, 400, false, true, true},
      {"tutorial already seen: flees, the flight is the kill", true, 400, true, true, false},
      {"tutorial, train healthy: strikes on", true, 900, false, false, false},
      {"not the tutorial: strikes on", false, 400, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::userData = UserData();
    GameData::userData.curentLevelNum = 1;
    if (c.tutorialShown) {
      SettingsKeys::isShowTutorialStartGame.Set();
    } else {
      SettingsKeys::isShowTutorialStartGame.Delete();
    }
    DynamicValue::inTutorial = c.inTutorial;
    SupportBase* type1 = WaitingSupport(SupportType::Type_1);
    deaths->deaths = 0;
    DynamicValue::Exp_In_Level = 0;
    const int coins = GameData::userData.coin;
    train->maxHp = 1000;  // a boarding support may have raised it in the case before
    train->currHp = c.trainHp;

    auto* boss = Boss<BossStartGame>("b1");
    ASSERT_NE(boss, nullptr);
    boss->atk = 1;  // keeps the train where the case puts it
    boss->HandleEvent(AnimStage::attack_critical);
    // The boss acts on its decision after timeDelayAction, and the extra 0.1 seconds carries the
    // clock past that moment.
    Run(boss->timeDelayAction + 0.1f);
    // A fleeing boss is mirrored, which shows as a negative x scale.
    EXPECT_EQ(boss->transform()->localScale().x < 0.f, c.flees);
    EXPECT_EQ(boss->collider->enabled(), !c.flees);
    EXPECT_EQ(type1->gameObject()->activeSelf(), c.supportBoards);
    if (c.flees) {
      boss->OnTakeDame(100000, false);
      EXPECT_TRUE(boss->IsAlive()) << "a fleeing boss takes no hits";
      // Leaves time for the flight to finish, which is when the boss is removed and the kill is
      // counted.
      Run(30.f);
      EXPECT_EQ(deaths->deaths, 1);
      EXPECT_EQ(GameData::userData.coin, coins + boss->coinClaim);
      // The flight pays the experience once, whereas killing the same boss pays it twice over.
      EXPECT_EQ(DynamicValue::Exp_In_Level, boss->expClaim);
      EXPECT_EQ(LiveEnemies(), 0);
    } else {
      EXPECT_EQ(deaths->deaths, 0);
      // A boss that strikes on is still alive, so it has to be returned to the pool by hand.
      engine::Pools::Get("Enemys").Despawn(boss->gameObject());
    }
    engine::Destroy(type1->gameObject());
    engine.Tick(0.02f);
  }
}

TEST_F(MeleBossTest, StartGameBossOpensTheSkillTutorialTwoSecondsInUntilItHasBeenSeen) {
  engine::GameObject* ui = engine::GameObject::Create("UIRoot");
  ui->AddComponent<engine::Canvas>();
  auto* views = ui->AddComponent<UIManager>();
  Hud* hud = BuildHud(ui->transform());
  engine.Tick(0.02f);
  // The HUD has to be the current view before the boss spawns, since the tutorial is looked for on
  // it.
  views->Show<Hud>(true);
  ASSERT_EQ(views->CurrentView<Hud>(), hud);
  SettingsKeys::isShowTutorialStartGame.Delete();

  auto* boss = Boss<BossStartGame>("b1");
  ASSERT_NE(boss, nullptr);
  // The two runs end at 1.9 and 2.1 seconds, on either side of the two-second mark.
  Run(1.9f);
  EXPECT_FALSE(hud->isShowTutorialSkill());
  Run(0.2f);
  EXPECT_TRUE(hud->isShowTutorialSkill());
  // The time scale is global, so it is put back to 1 in case the open tutorial changed it for the
  // tests that follow.
  engine::Time::SetTimeScale(1.f);
}

TEST_F(MeleBossTest, RobFreesACatAndAGemAndTheKillCountsFiveSecondsLater) {
  auto* boss = Boss<BossRob>("b2");
  ASSERT_NE(boss, nullptr);
  // The position is taken before the fatal hit, as the reference for where the pet appears and for
  // the check that the body stays put.
  const Vector3 at = boss->transform()->position();
  const int coins = GameData::userData.coin;
  EXPECT_TRUE(engine::IsInvoking(boss, BossMeleBase::kLaughCall));
  // The blow exceeds the remaining hit points by 5, so the kill must also work when damage
  // overshoots.
  boss->OnTakeDame(boss->currHp + 5, false);

  EXPECT_FALSE(engine::IsInvoking(boss, BossMeleBase::kLaughCall)) << "no laughing after death";
  EXPECT_FALSE(engine::IsInvoking(boss, BossMeleBase::kMoveCall));
  EXPECT_FALSE(boss->collider->enabled());
  EXPECT_FALSE(boss->healthBar->gameObject()->activeSelf());
  EXPECT_EQ(GameData::userData.coin, coins + boss->coinClaim);
  EXPECT_EQ(DynamicValue::Exp_In_Level, 2 * boss->expClaim);
  auto* pet = engine::FindObjectOfType<PetBase>();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->petType, PetType::Cat_1);
  EXPECT_NEAR(pet->transform()->position().z, at.z - 1.5f, 0.05f);
  EXPECT_EQ(engine::Pools::Get("Currencys").spawnedCount(), 1);
  EXPECT_EQ(boss->transform()->position().x, at.x) << "no death move";

  boss->OnTakeDame(50, false);
  EXPECT_EQ(DynamicValue::Exp_In_Level, 2 * boss->expClaim) << "a second hit pays nothing";
  // The runs end at 4.9 and 5.1 seconds. Until the delay is over the dead boss still counts as a
  // live enemy, and its removal and the counted kill come together.
  Run(4.9f);
  EXPECT_EQ(deaths->deaths, 0);
  EXPECT_EQ(LiveEnemies(), 1);
  Run(0.2f);
  EXPECT_EQ(deaths->deaths, 1);
  EXPECT_EQ(LiveEnemies(), 0);
}

TEST_F(MeleBossTest, FinalBossDiesLikeAnOrdinaryEnemy) {
  auto* boss = Boss<BossFinal>("b3");
  ASSERT_NE(boss, nullptr);
  boss->OnTakeDame(boss->currHp, true);
  // No delay here: the kill counts within the fatal hit and the experience is paid once, while the
  // body stays for up to about two seconds more.
  EXPECT_EQ(deaths->deaths, 1);
  EXPECT_EQ(DynamicValue::Exp_In_Level, boss->expClaim);
  EXPECT_FALSE(boss->healthBar->gameObject()->activeSelf());
  EXPECT_FALSE(engine::IsInvoking(boss, BossMeleBase::kLaughCall));
  EXPECT_EQ(engine::FindObjectOfType<PetBase>(), nullptr);
  Run(2.1f);
  EXPECT_EQ(LiveEnemies(), 0);
}

}  // namespace
