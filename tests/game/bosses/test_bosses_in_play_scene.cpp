// The bosses of the first level in the play scene as the game lays it out: the main gun, aimed
// the way a player aims it, must be able to wear each of them down.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../flow/RoadScene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/enemies/BossStartGame.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/combat/enemies/LaserSkill.h"
#include "game/combat/train/GunController.h"
#include "game/scenes/BossPrefabs.h"
#include "game/ui/shell/MainMenu.h"

namespace {

class BossInPlaySceneTest : public flow_test::RoadTest {
 protected:
  // Level `levelNum` as one boss phase holding `enemyType` alone, played up to its start.
  void StartBossLevel(int levelNum, int enemyType) {
    LoadPlayScene(levelNum, "[{\"type\": 3, \"turns\": [{\"enemyType\": " + std::to_string(enemyType) +
                                ", \"amountEnemy\": 1, \"turnType\": 2, \"startPositonType\": 2}]}]");
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      if (std::string_view boss = BossPrefabName(tpl.type); !boss.empty()) tpl.prefab = std::string(boss);
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }
  // Holds the shooting stick toward `at` on the ground, as a thumb on the screen would.
  void Aim(engine::Vector3 at) {
    engine::Joystick* stick = engine.System<engine::InputSystem>().GetJoystick("Shooting");
    ASSERT_NE(stick, nullptr);
    GunController* gun = engine::FindObjectOfType<GunController>();
    ASSERT_NE(gun, nullptr);
    const engine::Vector3 d = at - gun->Root->position();
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    stick->SetAxes(d.x / length, d.z / length);
    stick->SetTouched(true);
  }
};

// The gun boss's weapons ride high on its body while the train's gun fires level: shots aimed at
// each weapon's target marker must wear it down, the blasters first, then the bomb launcher.
TEST_F(BossInPlaySceneTest, ShotsAimedAtTheGunBossMarkersDestroyBothWeapons) {
  StartBossLevel(3, 11);  // a level where the boss fights on to its laser phase
  BossSupper* boss = nullptr;
  ASSERT_GE(
      TickUntil([&] { return (boss = engine::FindObjectOfType<BossSupper>()) && boss->gunBS1->IsHittable(); }, 30.f),
      0.f);
  const float seconds = TickUntil(
      [&] {
        GunBSBase* weapon = boss->gunBS1->IsHittable() ? static_cast<GunBSBase*>(boss->gunBS1.Get())
                                                       : static_cast<GunBSBase*>(boss->gunBS2.Get());
        Aim(weapon->target->transform()->position());
        return boss->InLaserPhase();
      },
      120.f);
  EXPECT_GE(seconds, 0.f) << "blasters " << boss->gunBS1->currHp << " hp, bomb launcher " << boss->gunBS2->currHp
                          << " hp left";
  EXPECT_FALSE(boss->gunBS1->IsAlive());
  EXPECT_FALSE(boss->gunBS2->IsAlive());
  // The beams of its laser phase point at the train, which stands to the boss's right.
  ASSERT_LT(boss->transform()->position().x, gm->trainBase->transform()->position().x);
  for (LaserSkill* beam : {boss->laser1.Get(), boss->laser2.Get()}) EXPECT_GT(beam->transform()->forward().x, 0.99f);
}

// The start-of-game boss strikes from the ground in front of the train, where the gun reaches it,
// not from the train's roof beside the gun.
TEST_F(BossInPlaySceneTest, TheStartGameBossFallsToShotsAimedAtIt) {
  StartBossLevel(1, 8);
  BossStartGame* boss = nullptr;
  ASSERT_GE(TickUntil([&] { return (boss = engine::FindObjectOfType<BossStartGame>()) != nullptr; }, 30.f), 0.f);
  const float seconds = TickUntil(
      [&] {
        Aim(boss->transform()->position());
        return !boss->IsAlive();
      },
      120.f);
  EXPECT_GE(seconds, 0.f) << boss->currHp << " of " << boss->maxHp << " hp left at " << boss->transform()->position().x
                          << ", " << boss->transform()->position().y;
  EXPECT_GE(TickUntil([&] { return LiveEnemies() == 0; }, 10.f), 0.f) << "the kill ends the phase's count";
}

// Left alone at its strike point, the start-of-game boss keeps striking: each strike after the
// first starts from where it stands, and must still land its blow.
TEST_F(BossInPlaySceneTest, TheStartGameBossKeepsStrikingFromItsPoint) {
  StartBossLevel(1, 8);
  TrainBase* train = gm->trainBase.Get();
  int strikes = 0;
  int lastHp = train->currHp;
  for (int i = 0; i < static_cast<int>(40.f / 0.02f); ++i) {
    DynamicValue::canShoot = false;  // nobody shoots it
    engine.Tick(0.02f);
    if (train->currHp < lastHp) ++strikes;
    lastHp = train->currHp;
  }
  EXPECT_GE(strikes, 4);
}

// Left alone, the gun boss's blasters and bomb launcher wear the train down, and the designers'
// books put every point the train lost on the gun boss.
TEST_F(BossInPlaySceneTest, TheGunBossHitsAreBookedUnderItsKind) {
  StartBossLevel(3, 11);
  DamageLedger::Reset();
  TrainBase* train = gm->trainBase.Get();
  const int startHp = train->currHp;
  for (int i = 0; i < static_cast<int>(40.f / 0.02f) && train->currHp > 0; ++i) {
    DynamicValue::canShoot = false;  // nobody shoots it
    engine.Tick(0.02f);
  }
  ASSERT_LT(train->currHp, startHp);
  EXPECT_EQ(DamageLedger::taken(EnemyType::b4), startHp - train->currHp);
}

}  // namespace
