// GameManager's rules outside the road: what winning a level unlocks, the start-up keys, coin
// changes and their analytics, the run reset and the in-level clock (the daily-reward check is
// tested with the calendar it opens, in the progression tests); and
// the wave spawner's route hand-over.

#include <gtest/gtest.h>

#include <string>

#include "FlowScene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/core/PositionEnemyMove.h"
#include "game/data/SettingsKeys.h"
#include "sdk/AnalyticsSink.h"

namespace {

// These tests call the manager directly and then read the shared statics it writes:
// GameData::userData, DynamicValue and the SettingsKeys entries. Since those values outlive a
// single call, each step in a test starts from what the step before left, and the tests set the
// level number or a key again wherever a fresh start matters. The coin checks go one step further
// and compare the newest analytics event as text, and the route test drives the spawner instead of
// the manager.
class GameManagerTest : public flow_test::FlowSceneTest {
 protected:
  // Joins the newest event's name and its parameters with a space. dump() without an indent gives
  // compact JSON, so expected strings have no space after the colon. With no events recorded the
  // result is empty rather than a read past the end.
  std::string LastAnalytics() {
    const auto& recent = engine.System<sdk::AnalyticsSink>().recent();
    return recent.empty() ? "" : recent.back().name + " " + recent.back().params.dump();
  }
};

TEST_F(GameManagerTest, WinningLevelFiveAndTenUnlocksOnceAndTwentyStaysTwenty) {
  UserData& user = GameData::userData;
  ASSERT_FALSE(user.CheckUnlockGun(GunType::Type_2));
  // A win advances the level by one, so 5 becomes 6, and arriving there both unlocks and equips
  // the second gun.
  user.curentLevelNum = 5;
  gm->HandleEndLevel();
  EXPECT_EQ(user.curentLevelNum, 6);
  EXPECT_TRUE(user.CheckUnlockGun(GunType::Type_2));
  EXPECT_EQ(user.GunEquipped()->GunData.GunType, GunType::Type_2);
  // Once unlocked, a second win into level 6 leaves the player's choice alone.
  user.EquippGun(GunType::Type_1);
  // The first win moved the level to 6, so it goes back to 5 to replay the same step. The equip
  // belongs to the unlock: with the gun already owned, the selection must stay on Type_1.
  user.curentLevelNum = 5;
  gm->HandleEndLevel();
  EXPECT_EQ(user.GunEquipped()->GunData.GunType, GunType::Type_1);

  user.curentLevelNum = 10;
  ASSERT_FALSE(user.CheckUnlockedSupport(SupportType::Type_3));
  gm->HandleEndLevel();
  EXPECT_TRUE(user.CheckUnlockedSupport(SupportType::Type_3));
  const size_t supports = user.listSupportUnlocked.size();
  // Repeating the win from level 10 must not add the support a second time, which an unchanged
  // list size shows.
  user.curentLevelNum = 10;
  gm->HandleEndLevel();
  EXPECT_EQ(user.listSupportUnlocked.size(), supports);

  // Level 20 is the cap: a win there still ends the level but leaves the number at 20 instead of
  // 21.
  user.curentLevelNum = 20;
  gm->HandleEndLevel();
  EXPECT_EQ(user.curentLevelNum, 20);
  EXPECT_TRUE(DynamicValue::endLevel);
}

TEST_F(GameManagerTest, GoldModeWinDoesNotAdvanceTheLevel) {
  DynamicValue::selectMode = TypeGameMode::gold;
  GameData::userData.curentLevelNum = 8;
  gm->HandleEndLevel();
  EXPECT_EQ(GameData::userData.curentLevelNum, 8);
}

TEST_F(GameManagerTest, LevelThreeLaunchMarksTheUpgradeTutorialOnce) {
  // Marks the opening tutorial as done, so InitGame does not take the first-launch path that the
  // next test covers.
  SettingsKeys::isShowTutorialStartGame.Set();
  GameData::userData.curentLevelNum = 3;
  gm->InitGame();
  EXPECT_EQ(SettingsKeys::TutorialUpgradeKey.Get(), -1);
  EXPECT_EQ(gm->State, GameState::StartGame);
  // A value of 1 stands for progress already stored. Launching again at level 3 must keep it and
  // not write -1 over it.
  SettingsKeys::TutorialUpgradeKey.Set(1);
  gm->InitGame();
  EXPECT_EQ(SettingsKeys::TutorialUpgradeKey.Get(), 1);

  // The key has to be removed first, or the 1 stored above would still exist and hide whether
  // level 4 writes anything.
  SettingsKeys::TutorialUpgradeKey.Delete();
  GameData::userData.curentLevelNum = 4;
  gm->InitGame();
  EXPECT_FALSE(SettingsKeys::TutorialUpgradeKey.Exists());
}

TEST_F(GameManagerTest, FirstLaunchStartsTheTutorialAndTheWinScreenMarksItDone) {
  // One support is put in the list so that the tutorial launch has something to clear.
  GameData::userData.listSupportUnlocked = {SupportType::Type_1};
  gm->InitGame();
  EXPECT_TRUE(DynamicValue::inTutorial);
  EXPECT_TRUE(GameData::userData.listSupportUnlocked.empty());
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::DiagonalShot);
  ASSERT_EQ(DynamicValue::List_Booster_Revecied.size(), 1u);
  EXPECT_EQ(DynamicValue::List_Booster_Revecied[0], AbilityType::DiagonalShot);
  // Starting the tutorial does not mark it as done. The key is written by EndTutorialStart, so a
  // launch that stops before that leaves it unset.
  EXPECT_FALSE(SettingsKeys::isShowTutorialStartGame.IsSet());
  gm->EndTutorialStart();
  // Reads the raw preference instead of going through SettingsKeys, which pins both the stored key
  // name and the text "true".
  EXPECT_EQ(engine::PlayerPrefs::GetString("isShowTutorialStartGame"), "true");
  gm->HandleEndLevel();
  EXPECT_FALSE(DynamicValue::inTutorial);
}

TEST_F(GameManagerTest, StatesWithoutHandlersOnlyStoreTheState) {
  for (GameState s : {GameState::WinLevel, GameState::ReplayLevel, GameState::StartPhase, GameState::TutorialStartGame,
                      static_cast<GameState>(40)}) {
    // Set to true again on each pass, because a state that does have a handler, such as EndPhase,
    // turns shooting off. The last entry is a bare 40 cast to the enum, which must be stored like
    // the named states.
    DynamicValue::canShoot = true;
    gm->UpdateGameStage(s);
    EXPECT_EQ(gm->State, s);
    EXPECT_TRUE(DynamicValue::canShoot);
    EXPECT_FALSE(DynamicValue::endLevel);
  }
}

TEST_F(GameManagerTest, CoinChangesReachTheRecordTheLevelTotalAndAnalytics) {
  GameData::userData.coin = 100;
  gm->ChangeCoin(50);
  EXPECT_EQ(GameData::userData.coin, 150);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 50);
  EXPECT_EQ(LastAnalytics(), "earn_virtual_currency {\"gold\":50}");
  // Zero counts as spending: the earn event is sent for the amount above zero, the spend event for
  // zero and below.
  gm->ChangeCoin(0);
  EXPECT_EQ(LastAnalytics(), "spend_virtual_currency {\"gold\":0}");
  // The balance stops at zero: 150 - 500 would be -350. The level total counts earnings and stays
  // at 50, while analytics reports the requested -500, not the 150 really taken.
  gm->ChangeCoin(-500);
  EXPECT_EQ(GameData::userData.coin, 0);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 50);
  EXPECT_EQ(LastAnalytics(), "spend_virtual_currency {\"gold\":-500}");
}

TEST_F(GameManagerTest, RestoreValueResetsTheRunAndTheClockCountsPlayedTicks) {
  DynamicValue::In_level = true;
  Run(2.5f);
  // Despite its name timeRemaining counts up, in whole seconds: 2.5 seconds of play give 2.
  EXPECT_FLOAT_EQ(gm->timeRemaining, 2.f);
  engine.SetTimeScale(0.f);
  Run(3.f);
  EXPECT_FLOAT_EQ(gm->timeRemaining, 2.f);  // a paused game does not count
  // The fields are moved away from their reset values first, so the checks after RestoreValue
  // cannot pass by accident. The time scale is still 0 from the pause and must return to 1.
  DynamicValue::Gold_In_Level = 40;
  DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot;
  DynamicValue::car_have_shield = true;
  DynamicValue::endLevel = true;
  DynamicValue::countPhase = 3;
  gm->HandleEndPhase();
  gm->RestoreValue();
  EXPECT_EQ(engine.timeScale(), 1.f);
  EXPECT_EQ(gm->timeRemaining, 0.f);
  EXPECT_EQ(gm->countWave(), 0);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 0);
  EXPECT_EQ(DynamicValue::countPhase, 0);
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::Default);
  EXPECT_FALSE(DynamicValue::In_level);
  EXPECT_FALSE(DynamicValue::car_have_shield);
  EXPECT_FALSE(DynamicValue::endLevel);
}

TEST_F(GameManagerTest, EverySpawnedEnemyGetsEachRouteOfItsTypeInListOrder) {
  // Adds a route marker for one enemy type to the spawner's list and returns its transform, which
  // is what the enemies are handed.
  auto route = [&](const char* name, EnemyType type) {
    auto* go = engine::GameObject::Create(name);
    auto* marker = go->AddComponent<PositionEnemyMove>();
    marker->enemyType = type;
    spawner->positionEnemyMoves.push_back(marker);
    return go->transform();
  };
  engine::Transform* first = route("first", EnemyType::g1);
  // The f1 marker sits between the two g1 markers, so the spawner has to skip it and still keep
  // the order of the others.
  route("other", EnemyType::f1);
  engine::Transform* second = route("second", EnemyType::g1);
  spawner->Init({EnemyType::g1, 2, TurnType::ShowOnly, StartPositonType::Ground}, nullptr);
  // The first enemy appears inside Init and the second half a second later, so 0.6 seconds covers
  // both.
  Run(0.6f);
  std::vector<flow_test::TestEnemy*> enemies;
  engine.FindObjectsOfType(enemies);
  ASSERT_EQ(enemies.size(), 2u);
  for (flow_test::TestEnemy* enemy : enemies) {
    EXPECT_EQ(enemy->inits, 1);
    EXPECT_EQ(enemy->routes, (std::vector<engine::Transform*>{first, second}));
  }
}

}  // namespace
