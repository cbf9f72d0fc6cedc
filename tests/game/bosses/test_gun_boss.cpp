// The gun boss: nothing before its first arrival, the weapon phases and the flight by level,
// weapon scaling, the blasters' paired shots, and the lasers' damage cooldown.

#include <algorithm>
#include <vector>

#include "BossTestKit.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/BossWeapons.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/combat/enemies/LaserSkill.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/HealthBar.h"

namespace {

using engine::Vector3;

// Drives the gun boss through its whole fight: walking in armoured, losing its first and second
// weapon, then either fleeing or firing lasers until its body falls. Most tests set the level,
// call Arrived to get a boss whose first weapon is awake, and use Destroy to push it into the next
// phase, sometimes calling HandleEvent in place of an animation clip. LaserTest checks a beam by
// itself, without a boss, against the train's box at the origin. Level, damage and reward values
// are shared statics, so they are set or noted before the boss is started.
class GunBossTest : public boss_test::BossTest {
 protected:
  // Set the level before calling this, since the boss is initialised inside StartBoss and its
  // strength depends on the level. The result is null when the pool yields no boss.
  BossSupper* Arrived() {
    BossSupper* boss = StartBoss<BossSupper>("b4", {12.f, 0.f, 0.f}, {9.f, 0.f, 0.f});
    if (!boss) return nullptr;
    Run(2.f);  // 3 units (give or take the 0.5 spread) at 3 units a second
    return boss;
  }
  // Kills a weapon by a hit worth all its remaining hit points; the game object lives on. It works
  // only on a weapon that is awake, because a sleeping one ignores damage.
  static void Destroy(GunBSBase* gun) { gun->OnTakeDame(gun->currHp, false); }
};

TEST_F(GunBossTest, BeforeItsFirstArrivalItNeitherAttacksNorTakesHits) {
  GameData::userData.curentLevelNum = 3;
  BossSupper* boss = StartBoss<BossSupper>("b4", {12.f, 0.f, 0.f}, {9.f, 0.f, 0.f});
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(DynamicValue::laser_damage, 10) << "the catalogue's damage, unscaled";
  // Half a second covers about 1.5 of the 3 units, so the boss is still on its way in even with
  // the 0.5 spread.
  Run(0.5f);
  ASSERT_TRUE(boss->isGoIn);
  const int hp = boss->currHp;
  const int gunHp = boss->gunBS1->currHp;
  // Body and both weapons are hit in turn, as each has its own hit points and its own guard
  // against early damage.
  boss->OnTakeDame(50, false);
  boss->gunBS1->OnTakeDame(50, false);
  boss->gunBS2->OnTakeDame(50, false);
  EXPECT_EQ(boss->currHp, hp);
  EXPECT_EQ(boss->gunBS1->currHp, gunHp);
  EXPECT_FALSE(boss->gunBS1->coll->enabled());
  EXPECT_FALSE(boss->isAttack) << "no decision while walking in";
  EXPECT_EQ(engine::Pools::Get("Bullets").spawnedCount(), 0);

  // Two seconds in all since the start, well past the roughly one second the walk takes.
  Run(1.5f);
  EXPECT_FALSE(boss->isGoIn);
  EXPECT_TRUE(boss->gunBS1->IsHittable()) << "gun 1 starts on the first arrival";
  EXPECT_TRUE(boss->gunBS1->coll->enabled());
  EXPECT_FALSE(boss->gunBS2->IsHittable());
  boss->OnTakeDame(50, false);
  EXPECT_EQ(boss->currHp, hp) << "the body stays armoured while a gun works";
}

TEST_F(GunBossTest, FleesOrFightsOnByLevel) {
  struct Case {
    int level;
    int fleesAfterGun;  // 0: reaches the laser phase
  };
  // The level decides how far the fight goes: 1 and 5 end with the first weapon, 10 with the
  // second, 3 and 15 go on to the lasers. Level 15 shows that being a multiple of five is not
  // enough to make the boss flee.
  const Case cases[] = {{1, 1}, {5, 1}, {10, 2}, {3, 0}, {15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameData::userData.curentLevelNum = c.level;
    // The cases share one fixture, so the kill count and experience start again from zero for
    // each; coins are compared with the amount held before the boss came.
    deaths->deaths = 0;
    DynamicValue::Exp_In_Level = 0;
    const int coins = GameData::userData.coin;
    BossSupper* boss = Arrived();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->gunBS1->IsHittable());

    Destroy(boss->gunBS1.Get());
    EXPECT_EQ(boss->gunBS1->skeleton->skeleton().skinName(), "crash");
    if (c.fleesAfterGun != 1) {
      EXPECT_TRUE(boss->gunBS2->IsHittable());
      Destroy(boss->gunBS2.Get());
    }
    if (c.fleesAfterGun == 0) {
      EXPECT_TRUE(boss->InLaserPhase());
      EXPECT_TRUE(boss->colBoss->enabled());
      EXPECT_TRUE(boss->healthBar->gameObject()->activeSelf());
      EXPECT_EQ(boss->healthBar->maxHp, boss->maxHp);
      EXPECT_EQ(deaths->deaths, 0);
      // With both weapons gone the armour is off, and this one hit takes the whole body down.
      boss->OnTakeDame(boss->currHp, false);
      EXPECT_FALSE(boss->IsAlive());
    } else {
      EXPECT_FALSE(boss->InLaserPhase());
      EXPECT_FALSE(boss->collider->enabled());
      EXPECT_EQ(boss->transform()->localScale().x, -1.f) << "turns to run";
      if (c.fleesAfterGun == 1) {
        EXPECT_FALSE(boss->gunBS2->IsHittable()) << "gun 2 never starts";
      }
    }
    // Both branches meet here: a boss that runs away pays the same coins and experience as one
    // that dies.
    EXPECT_EQ(deaths->deaths, 1) << "fleeing or dying, the kill counts once";
    EXPECT_EQ(GameData::userData.coin, coins + boss->coinClaim);
    EXPECT_EQ(DynamicValue::Exp_In_Level, boss->expClaim);
    // Leaves time for the flight or the death to finish. The count must not rise again when the
    // boss returns to the pool, and the next case needs an empty field.
    Run(8.f);
    EXPECT_EQ(deaths->deaths, 1);
    EXPECT_EQ(LiveEnemies(), 0) << "back in the pool";
  }
}

// The weapons list stands in for a scene walk: with the inactive and the dying left out, it must
// hold exactly what the walk finds, in the walk's order, while the boss comes, goes to its pool
// and a weapon is destroyed.
TEST_F(GunBossTest, TheWeaponsListHoldsWhatASceneWalkFinds) {
  GameData::userData.curentLevelNum = 5;
  auto expectSameAsWalk = [](const char* when) {
    std::vector<GunBSBase*> walked;
    engine::Engine::Current().FindObjectsOfType(walked);
    std::vector<GunBSBase*> listed;
    // The list also keeps weapons that are pooled or being destroyed, while the walk skips them,
    // so they are filtered out before the two are compared.
    for (GunBSBase* w : BossWeapons::Current().all())
      if (!w->gameObject()->isBeingDestroyed() && w->gameObject()->activeInHierarchy()) listed.push_back(w);
    EXPECT_EQ(listed, walked) << when;
    // The size is handed back so that callers can pin the number too; two empty lists would
    // otherwise agree without proving anything.
    return walked.size();
  };
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  // Two, because the second weapon is asleep but its object is already active.
  EXPECT_EQ(expectSameAsWalk("arrived"), 2u);
  Destroy(boss->gunBS1.Get());  // level 5: it flees after its first gun
  Run(8.f);
  EXPECT_EQ(LiveEnemies(), 0);
  EXPECT_EQ(expectSameAsWalk("back in the pool"), 0u);
  EXPECT_GE(BossWeapons::Current().all().size(), 2u) << "pooled weapons stay listed";
  GunBSBase* gun2 = boss->gunBS2.Get();
  // This removes the object itself, unlike the fixture's Destroy, which only takes the hit points.
  engine::Engine::Current().Destroy(gun2->gameObject());
  Run(0.1f);
  const auto& all = BossWeapons::Current().all();
  // The pointer is only compared, never followed, since the weapon behind it is gone by now.
  EXPECT_EQ(std::find(all.begin(), all.end(), gun2), all.end()) << "a destroyed weapon leaves the list";
}

TEST_F(GunBossTest, WeaponsScaleWithTheLevelAndTheBlastersFirePairedShots) {
  GameData::userData.curentLevelNum = 9;
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  GunBS1* gun1 = boss->gunBS1.Get();
  EXPECT_EQ(gun1->maxHp, 2000);
  EXPECT_EQ(gun1->currHp, 2000);
  EXPECT_EQ(gun1->atk, 55);
  EXPECT_EQ(gun1->healthBar->maxHp, 2000);

  boss->isAttack = true;  // holds the boss's own decisions
  // Clears shots the blasters may have fired since arriving, so the counts below start from zero.
  engine::Pools::Get("Bullets").DespawnAll();
  const int before = 0;
  // Stands in for the clip's attack event: one shot leaves at once, and its partner follows after
  // a delay.
  gun1->HandleEvent(AnimStage::attack);
  std::vector<BulletBase*> shots;
  engine.FindObjectsOfType(shots);
  ASSERT_EQ(static_cast<int>(shots.size()), before + 1);
  EXPECT_EQ(shots.back()->atkBullet, 55);
  Run(0.2f);
  EXPECT_EQ(engine::Pools::Get("Bullets").spawnedCount(), before + 1) << "the left blaster waits 0.3 s";
  // Brings the wait to 0.32 s, just past the 0.3 s delay of the second shot.
  Run(0.12f);
  shots.clear();
  engine.FindObjectsOfType(shots);
  EXPECT_EQ(static_cast<int>(shots.size()), before + 2);
  for (BulletBase* b : shots) EXPECT_EQ(b->atkBullet, 55);

  // Hits land on the bar and the body reacts; a destroyed weapon takes nothing more.
  gun1->OnTakeDame(500, true);
  EXPECT_EQ(gun1->currHp, 1500);
  EXPECT_EQ(gun1->healthBar->currentHp, 1500);
  Destroy(gun1);
  gun1->OnTakeDame(100, false);
  // Stays at zero instead of falling to -100.
  EXPECT_EQ(gun1->currHp, 0);
  EXPECT_EQ(boss->gunBS2->maxHp, 2000);
  EXPECT_EQ(DynamicValue::AtkBsGun2, 55) << "the train's bomb damage comes from gun 2";
}

TEST_F(GunBossTest, BulletsReachAHittableWeaponOnly) {
  GameData::userData.curentLevelNum = 3;
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  engine::GameObject* shot = engine::Pools::Get("Bullets").Spawn(CombatPrefabNames::kBulletGunRank1, {0.f, 0.f, 0.f},
                                                                 engine::Quaternions::identity);
  ASSERT_NE(shot, nullptr);
  auto* bullet = shot->GetComponent<BulletBase>();
  bullet->atkBullet = 40;
  // No critical hits, so the weapon loses exactly 40.
  bullet->criticalChance = 0.f;
  // The call bypasses physics, so the same bullet can be offered to three targets. The result
  // tells whether the target is a boss weapon, not whether it was hurt: the sleeping one answers
  // true and loses nothing, the train answers false.
  EXPECT_TRUE(GunBSBase::ReceiveBullet(*bullet, boss->gunBS1->gameObject()));
  EXPECT_EQ(boss->gunBS1->currHp, boss->gunBS1->maxHp - 40);
  EXPECT_TRUE(GunBSBase::ReceiveBullet(*bullet, boss->gunBS2->gameObject())) << "a sleeping weapon still stops it";
  EXPECT_EQ(boss->gunBS2->currHp, boss->gunBS2->maxHp);
  EXPECT_FALSE(GunBSBase::ReceiveBullet(*bullet, train->gameObject()));
}

TEST_F(GunBossTest, DecisionsAlternateWalksAndAttacksAndStopWhileTheTrainIsDead) {
  GameData::userData.curentLevelNum = 3;
  // Enough hit points to outlast the 30 simulated seconds; a dead train would stop the decisions
  // being counted.
  train->maxHp = train->currHp = 1000000;
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  int attacks = 0;
  int walks = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    const bool wasBusy = boss->isAttack;
    engine.Tick(0.02f);
    // isAttack is raised for walks as well as attacks, so a decision is counted on the frame it
    // goes up, and isMoving tells which kind it was.
    if (!wasBusy && boss->isAttack) ++(boss->isMoving ? walks : attacks);
  }
  EXPECT_GT(walks, attacks) << "71 of 99 draws walk";
  EXPECT_GT(attacks, 0);
  EXPECT_LT(train->currHp, train->maxHp) << "the blasters' clip events fire real shots";

  train->currHp = 0;
  // An action already begun may run to its end, for which up to 20 seconds are allowed; only then
  // can a new decision be told from the old one.
  for (int frame = 0; frame < 1000 && (boss->isAttack || boss->isMoving); ++frame) engine.Tick(0.02f);
  ASSERT_FALSE(boss->isAttack || boss->isMoving);
  Run(1.f);
  EXPECT_FALSE(boss->isAttack) << "no new decision while the train is dead";
}

// Builds a lone beam in code instead of taking one from the prefab, so no phase or clip switches
// it on or off. The train's box is 4 units wide around the origin, which puts the face the beam
// meets at x = 2.
class LaserTest : public boss_test::BossTest {
 protected:
  // A beam at x = 10 pointing toward the train at the origin.
  LaserSkill* Beam(engine::Vector3 at = {10.f, 1.f, 0.f}) {
    engine::GameObject* go = engine::GameObject::Create("laser");
    go->transform()->SetPosition(at);
    // A yaw of -90 degrees turns the forward axis from +z to -x.
    go->transform()->SetEulerAngles({0.f, -90.f, 0.f});
    // The line is added first so that it is there when LaserSkill joins; the tests read
    // beam->laser without ever assigning it.
    go->AddComponent<engine::LineRenderer>();
    return go->AddComponent<LaserSkill>();
  }
};

TEST_F(LaserTest, HurtsTheTrainOncePerCooldownNeverEveryFrame) {
  DynamicValue::laser_damage = 7;
  LaserSkill* beam = Beam();
  const int hp = train->currHp;
  engine.Tick(0.02f);
  EXPECT_EQ(train->currHp, hp - 7);
  // The clock stands at 0.18 s here and at 0.22 s after the next run, on either side of the second
  // hit, due 0.2 s after the one at 0.02 s.
  Run(0.16f);
  EXPECT_EQ(train->currHp, hp - 7) << "still cooling down";
  Run(0.04f);
  EXPECT_EQ(train->currHp, hp - 14) << "0.2 s after the first hit";
  Run(0.8f);
  // Hits fall at 0.02, 0.22, 0.42, 0.62, 0.82 and 1.02 s, which makes six.
  EXPECT_EQ(train->currHp, hp - 7 * 6) << "one hit every 0.2 s over the second";
  const engine::Vector3 end = beam->laser->GetPosition(1);
  EXPECT_NEAR(end.x, 2.f, 1e-3f) << "the line stops at the train's box";

  // Hidden and shown again, the beam hurts at once.
  beam->gameObject()->SetActive(false);
  beam->gameObject()->SetActive(true);
  // Without this reset, a beam hidden in the middle of its cooldown would come back still unable
  // to hurt.
  EXPECT_FALSE(beam->isTakedame);
}

TEST_F(LaserTest, OnlyTheTrainsLayerStopsTheBeamAndOnlyTheTrainIsHurt) {
  LaserSkill* beam = Beam({10.f, 1.f, 0.f});
  beam->vfxHit = engine::GameObject::Create("vfxHit");
  // An enemy box between the beam and the train is not on the beam's layer.
  engine::GameObject* blocker = engine::GameObject::Create("enemy");
  blocker->SetLayer(engine::LayerMask::NameToLayer("enemy"));
  blocker->transform()->SetPosition({6.f, 1.f, 0.f});
  blocker->AddComponent<engine::BoxCollider>()->SetSize({1.f, 4.f, 4.f});
  const int hp = train->currHp;
  engine.Tick(0.02f);
  EXPECT_EQ(train->currHp, hp - 10);
  EXPECT_TRUE(beam->vfxHit->activeSelf());

  // Something else on the train's layer stops the beam but takes nothing.
  engine::GameObject* crate = engine::GameObject::Create("crate");
  crate->SetLayer(engine::LayerMask::NameToLayer("player"));
  crate->transform()->SetPosition({5.f, 1.f, 0.f});
  crate->AddComponent<engine::BoxCollider>()->SetSize({1.f, 4.f, 4.f});
  // Two full cooldowns, so a beam that hurt the train through the crate would have shown it.
  Run(0.4f);
  EXPECT_EQ(train->currHp, hp - 10);
  // The crate is 1 unit wide around x = 5, so its near face is at 5.5.
  EXPECT_NEAR(beam->laser->GetPosition(1).x, 5.5f, 1e-3f);
  engine::Destroy(crate);
  engine.Tick(0.02f);

  // Out of the 20-unit reach: nothing is hit and the line runs its full 50 units.
  const int afterCrate = train->currHp;
  // From x = 30 the train's near face is 28 units away.
  beam->transform()->SetPosition({30.f, 1.f, 0.f});
  Run(0.3f);
  EXPECT_EQ(train->currHp, afterCrate);
  EXPECT_FALSE(beam->vfxHit->activeSelf());
  EXPECT_NEAR(beam->laser->GetPosition(1).x, 30.f - 50.f, 1e-3f);
}

TEST_F(GunBossTest, LasersFireOnlyInTheLaserPhase) {
  GameData::userData.curentLevelNum = 3;
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  // The same event is sent before and after the weapons fall, so the phase alone decides whether
  // the beams appear.
  boss->HandleEvent(AnimStage::attack);
  EXPECT_FALSE(boss->laser1->gameObject()->activeSelf());
  Destroy(boss->gunBS1.Get());
  Destroy(boss->gunBS2.Get());
  boss->HandleEvent(AnimStage::attack);
  EXPECT_TRUE(boss->laser1->gameObject()->activeSelf());
  EXPECT_TRUE(boss->laser2->gameObject()->activeSelf());
  boss->HandleEvent(AnimStage::end);
  EXPECT_FALSE(boss->laser1->gameObject()->activeSelf());
}

TEST_F(GunBossTest, TheLaserPhaseKeepsFiringRoundsThatReachTheTrain) {
  GameData::userData.curentLevelNum = 3;
  // Keeps the train alive for the 60 simulated seconds, as the boss takes no decisions against a
  // dead one.
  train->maxHp = train->currHp = 1000000;
  BossSupper* boss = Arrived();
  ASSERT_NE(boss, nullptr);
  Destroy(boss->gunBS1.Get());
  Destroy(boss->gunBS2.Get());
  ASSERT_TRUE(boss->InLaserPhase());
  int rounds = 0;
  bool shown = false;
  for (int frame = 0; frame < 3000; ++frame) {
    engine.Tick(0.02f);
    const bool now = boss->laser1->gameObject()->activeSelf();
    // Counts a round when the beam goes from hidden to shown, so one that stayed lit throughout
    // would count once and fail the check for three.
    if (now && !shown) ++rounds;
    shown = now;
  }
  EXPECT_GE(rounds, 3) << "each round ends and the boss decides again";
  EXPECT_LT(train->currHp, train->maxHp);
}

}  // namespace
