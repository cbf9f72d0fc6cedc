// Supports and pets: boarding and leaving, target choice with the near-train exclusion, the
// three-shot burst to the captured position, knock-downs, the heavy gunner's shell, the flame and
// its single hit per cooldown, the main gunner's silence of the main gun, and the pet's run.

#include <algorithm>

#include "FoesTestKit.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "game/combat/allies/FlameThrower.h"
#include "game/combat/allies/PetBase.h"
#include "game/combat/allies/Support2.h"
#include "game/combat/allies/Support3.h"
#include "game/combat/allies/SupportMain.h"
#include "game/combat/enemies/EnemyMele.h"
#include "game/combat/train/BulletBase.h"

namespace {

using engine::Vector3;

// Puts one support or pet at a time beside a train and checks its walks, its target choice and the
// timing of its shots. MakeSupport builds the support from its prefab, gives it the train and runs
// Init, and Enemy places targets that stay put. Most firing tests skip boarding and set canShoot
// by hand, since a finished boarding walk is what normally turns it on. Time moves through Run or
// single ticks, and ShotsDuring counts bullets frame by frame as it ticks. FlameTest builds on the
// same fixture with a flame thrower ready to fire.
class SupportTest : public foes_test::FoesTest {
 protected:
  void SetUp() override {
    FoesTest::SetUp();
    train = MakeTrain();
  }

  // Returns null when the prefab can't be created or lacks the component T, so callers can assert
  // on it. T may be a base class, as with SupportBase for several types. The train is assigned
  // before Init, so it is in place for whatever follows.
  template <class T>
  T* MakeSupport(SupportType type, Vector3 at) {
    engine::GameObject* go = engine::Prefabs::Instantiate(SupportPrefabName(type), at, engine::Quaternions::identity);
    auto* s = go ? go->GetComponent<T>() : nullptr;
    if (!s) return nullptr;
    s->train = train;
    s->Init(type);
    return s;
  }
  // A living enemy standing still at `at`.
  EnemyBase* Enemy(Vector3 at) {
    // HandelAction is left out on purpose of standing still: it is the call that sends an enemy
    // walking and striking.
    auto* e = SpawnEnemy<EnemyMele>("g1", at);
    e->train = train;
    e->InitEnemy();
    return e;
  }
  std::vector<BulletBase*> Bullets() {
    std::vector<BulletBase*> out;
    engine.FindObjectsOfType(out);
    return out;
  }
  int SpawnedBullets() { return engine::Pools::Get("Bullets").spawnedCount(); }
  // Ticks for `seconds` and counts the bullets that appeared, even those that hit and went back
  // to the pool within the window.
  int ShotsDuring(float seconds) {
    // Each frame is compared with the one before it, not with the start. A pooled bullet that hit,
    // went back and is fired again later therefore counts as a new shot, provided it was absent
    // for at least one frame.
    std::vector<BulletBase*> before = Bullets();
    int shots = 0;
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.02 should be 15, but a float result slightly
    // below that would be cut to 14.
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Tick(0.02f);
      std::vector<BulletBase*> now = Bullets();
      for (BulletBase* b : now)
        if (std::find(before.begin(), before.end(), b) == before.end()) ++shots;
      before = std::move(now);
    }
    return shots;
  }

  TrainBase* train = nullptr;
};

TEST_F(SupportTest, BoardingAndLeavingWalkThePathAndReportTheirEnd) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {-10.f, 0.f, 0.f});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->baseDame, 12);
  EXPECT_FLOAT_EQ(s->shootingCooldown, 0.4f);
  std::vector<int> ends;
  // The callback receives 0 when boarding ends and 1 when leaving ends, so the list records both
  // which walks finished and in what order.
  s->AnimGoOnTrain([&](int r) { ends.push_back(r); });
  Run(1.f);
  EXPECT_FALSE(s->canShoot) << "no firing while boarding";
  Run(6.f);
  EXPECT_TRUE(s->canShoot);
  EXPECT_EQ(ends, std::vector<int>{0});
  EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), train->posSuport1->GetChild(10)->position()), 0.f,
              1e-3f);

  s->AnimGoOffTrain([&](int r) { ends.push_back(r); });
  // Firing must stop with the call itself, before a single tick has passed, and not when the walk
  // ends.
  EXPECT_FALSE(s->canShoot);
  Run(7.f);
  EXPECT_EQ(ends, (std::vector<int>{0, 1}));
  EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), train->posSuport1->GetChild(0)->position()), 0.f,
              1e-3f);
  EXPECT_EQ(s->skeletonAnimation->skeleton().scaleX, 1.f) << "waits facing right";

  // Without a callback the walk still completes.
  s->AnimGoOnTrain(nullptr);
  Run(7.f);
  EXPECT_TRUE(s->canShoot);
}

// A walk started from the end of another (the steps of the first still on the stack) runs to
// its own end; a walk cut off by switching the support off never reports, and the next one does.
TEST_F(SupportTest, WalksStartedFromAnotherOrAfterOneWasCutOffRunToTheirEnd) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {-10.f, 0.f, 0.f});
  ASSERT_NE(s, nullptr);
  std::vector<int> ends;
  // The leaving walk starts inside the callback of the boarding walk, so the support must have
  // finished with its first walk's state before reporting. The 14 s below give each walk 7 s.
  s->AnimGoOnTrain([&](int r) {
    ends.push_back(r);
    s->AnimGoOffTrain([&](int back) { ends.push_back(back); });
  });
  Run(14.f);
  EXPECT_EQ(ends, (std::vector<int>{0, 1}));
  EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), train->posSuport1->GetChild(0)->position()), 0.f,
              1e-3f);

  ends.clear();
  // The 10 marks this walk: if the cut-off boarding still reported, a 10 would appear in the list
  // beside the 0 of the later walk.
  s->AnimGoOnTrain([&](int r) { ends.push_back(10 + r); });
  Run(1.f);
  // Switching off ends the walk under way, and switching on again doesn't resume it; a new
  // AnimGoOnTrain is needed.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  s->AnimGoOnTrain([&](int r) { ends.push_back(r); });
  Run(8.f);
  EXPECT_EQ(ends, std::vector<int>{0}) << "only the walk started after the cut reports";
  EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), train->posSuport1->GetChild(10)->position()), 0.f,
              1e-3f);
}

TEST_F(SupportTest, EveryKindBoardsToItsLastPointAndLeavesToItsFirst) {
  struct Case {
    SupportType type;
    engine::Transform* path;
    bool ridesReady;  // canShoot once aboard (the main gunner leaves it alone)
  };
  const Case cases[] = {{SupportType::Type_2, train->posSuport2.Get(), true},
                        {SupportType::Type_3, train->posSuport3.Get(), true},
                        {SupportType::Main, train->posMain.Get(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each support starts on the first point of its own path, the same spot it must return to
    // after leaving.
    auto* s = MakeSupport<SupportBase>(c.type, c.path->GetChild(0)->position());
    ASSERT_NE(s, nullptr);
    std::vector<int> ends;
    s->AnimGoOnTrain([&](int r) { ends.push_back(r); });
    Run(6.f);
    EXPECT_EQ(ends, std::vector<int>{0});
    EXPECT_EQ(s->canShoot, c.ridesReady);
    const engine::Transform* last = c.path->GetChild(c.path->childCount() - 1);
    EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), last->position()), 0.f, 1e-3f);
    s->AnimGoOffTrain([&](int r) { ends.push_back(r); });
    EXPECT_FALSE(s->canShoot);
    Run(8.f);
    EXPECT_EQ(ends, (std::vector<int>{0, 1}));
    EXPECT_NEAR(engine::Vectors::Distance(s->transform()->position(), c.path->GetChild(0)->position()), 0.f, 1e-3f);
    // Switched off before the next round, so just one support at a time is active in the scene.
    s->gameObject()->SetActive(false);
  }
}

TEST_F(SupportTest, HeavyGunnerWaitsForItsGunBeforeClimbingDown) {
  auto* s = MakeSupport<Support2>(SupportType::Type_2, {-10.f, 0.f, 0.f});
  bool boarded = false;
  s->AnimGoOnTrain([&](int) { boarded = true; });
  Run(5.f);
  ASSERT_TRUE(boarded);
  const Vector3 seat = s->transform()->position();
  // Stays -1 until the callback runs; 1 is the code for a finished leaving walk.
  int left = -1;
  s->AnimGoOffTrain([&](int r) { left = r; });
  // The two waits bracket the lowering of the gun: the support hasn't moved at 1.6 s and is on its
  // way by 1.9 s.
  Run(1.6f);
  EXPECT_EQ(s->transform()->position(), seat) << "the gun is lowered first";
  Run(0.3f);
  EXPECT_NE(s->transform()->position(), seat);
  Run(5.f);
  EXPECT_EQ(left, 1);
}

TEST_F(SupportTest, NeverFiresAtTargetsNearOrBeyondTheTrain) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {0.f, 1.f, 0.f});
  s->canShoot = true;
  // Train at x = 0: anything right of x = -2.5 is too close to the car.
  Enemy({-2.4f, 0.f, 3.f});
  Enemy({5.f, 0.f, -3.f});
  Run(0.5f);
  EXPECT_EQ(SpawnedBullets(), 0);
  // With the limit at x = -2.5, this enemy at -2.6 is just far enough from the car, while the one
  // at -2.4 was not. The three shots expected are one burst.
  Enemy({-2.6f, 0.f, 8.f});  // far enough that no shot lands (and returns) inside the window
  EXPECT_EQ(ShotsDuring(0.3f), 3);
}

TEST_F(SupportTest, BurstSendsThreeShotsToWhereTheTargetWasThenRests) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {0.f, 1.f, 0.f});
  s->canShoot = true;
  EnemyBase* enemy = Enemy({-8.f, 0.f, 0.f});
  engine.Tick(0.02f);  // the contact's first step starts the burst
  ASSERT_TRUE(s->isShotting);
  // The position is taken after the tick that starts the burst, then the target is moved and a
  // second enemy added. All three shots must still head for the old spot, which shows that the
  // burst neither follows its target nor picks a new one.
  const Vector3 captured = enemy->transform()->position();
  enemy->transform()->SetPosition({-6.f, 0.f, 4.f});
  Enemy({-7.f, 0.f, -3.f});
  Run(0.12f);
  std::vector<BulletBase*> shots = Bullets();
  ASSERT_EQ(shots.size(), 3u);
  const Vector3 muzzle = s->bulletSpawnPos->position();
  for (BulletBase* b : shots) {
    EXPECT_EQ(b->atkBullet, 12);
    EXPECT_GT(glm::dot(b->transform()->forward(), engine::Vectors::Normalized(captured - muzzle)), 0.999f);
  }
  // The 0.4 s rest after the third shot: the contacts going on meanwhile do nothing.
  EXPECT_EQ(ShotsDuring(0.3f), 0);
  // The third shot left by 0.14 s at the latest, so its rest ends by 0.54 s. The clock stands at
  // 0.44 s here, and the window up to 0.64 s must contain a new shot.
  EXPECT_GT(ShotsDuring(0.2f), 0) << "the next burst starts after the rest";
}

TEST_F(SupportTest, KnockDownDuringABurstLetsItFinishAndSilencesUntilTheFallEnds) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {0.f, 1.f, 0.f});
  s->canShoot = true;
  Enemy({-8.f, 0.f, 0.f});
  engine.Tick(0.02f);
  ASSERT_EQ(Bullets().size(), 1u);
  s->HitFallAmin();
  EXPECT_FALSE(s->canShoot);
  // One shot was out before the fall, so these two complete the burst of three even though
  // canShoot is already false.
  EXPECT_EQ(ShotsDuring(0.12f), 2) << "the rest of the burst still leaves";
  EXPECT_EQ(ShotsDuring(0.6f), 0);
  EXPECT_FALSE(s->canShoot);
  // Until here 0.12 + 0.6 = 0.72 s of the fall have passed; this brings it to 0.92 s, just past
  // its end.
  Run(0.2f);  // hit_fall lasts 0.9 s
  EXPECT_TRUE(s->canShoot);
  EXPECT_GT(ShotsDuring(0.1f), 0);
}

TEST_F(SupportTest, SwitchedOffMidBurstItFiresAgainWhenSwitchedBackOn) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {0.f, 1.f, 0.f});
  s->canShoot = true;
  Enemy({-8.f, 0.f, 6.f});
  EXPECT_EQ(ShotsDuring(0.04f), 1);
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isShotting);
  Run(0.2f);
  s->gameObject()->SetActive(true);
  // Switching back on doesn't restore permission to fire, so the test grants it as a boarding walk
  // would.
  s->canShoot = true;  // re-boarded
  EXPECT_EQ(ShotsDuring(0.3f), 3) << "a fresh burst, not the rest of the old one";
}

TEST_F(SupportTest, DefeatPoseEndsFiringForGood) {
  auto* s = MakeSupport<SupportBase>(SupportType::Type_1, {0.f, 1.f, 0.f});
  s->canShoot = true;
  // Called after canShoot was set, so the pose itself has to clear the flag. The 3 s that follow
  // are far longer than a 0.9 s knock-down, so a flag that came back with time would be noticed.
  s->LoseIdleAmin();
  Enemy({-8.f, 0.f, 0.f});
  Run(3.f);
  EXPECT_FALSE(s->canShoot);
  EXPECT_EQ(SpawnedBullets(), 0);
  EXPECT_EQ(s->skeletonAnimation->state().GetCurrent(0).animationName(), "lose_idle");
}

TEST_F(SupportTest, HeavyGunnerLobsOneShellPerCooldownAtTheTargetPoint) {
  auto* s = MakeSupport<Support2>(SupportType::Type_2, {0.f, 1.f, 0.f});
  s->canShoot = true;
  EnemyBase* enemy = Enemy({-9.f, 0.f, 1.f});
  const Vector3 at = enemy->transform()->position();
  engine.Tick(0.02f);
  std::vector<BulletBase*> shells = Bullets();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0]->target, at);
  EXPECT_EQ(shells[0]->atkBullet, 40);
  // The first shell left on the tick above. This window ends at 0.92 s, inside the 1 s cooldown,
  // and the next one runs to 1.12 s and must hold exactly one shell.
  EXPECT_EQ(ShotsDuring(0.9f), 0) << "one shell per 1 s cooldown";
  EXPECT_EQ(ShotsDuring(0.2f), 1);
}

// Starts every test with a flame support that may fire but hasn't found a target yet. The flame is
// a raw pointer taken from the support, so it is fetched after the null check.
class FlameTest : public SupportTest {
 protected:
  void SetUp() override {
    SupportTest::SetUp();
    flamer = MakeSupport<Support3>(SupportType::Type_3, {0.f, 1.f, 0.f});
    ASSERT_NE(flamer, nullptr);
    flame = flamer->flameThrower.Get();
    flamer->canShoot = true;
  }
  // Sends the death event without killing anyone, which makes the support look again for enemies
  // in range.
  void PostDeath() { EventDispatcherExtension::PostEvent(deaths, EventID::ENEMY_DIE); }

  Support3* flamer = nullptr;
  FlameThrower* flame = nullptr;
};

TEST_F(FlameTest, InitCopiesDamageAndCooldownIntoTheFlame) {
  EXPECT_EQ(flame->damage, 5);
  EXPECT_FLOAT_EQ(flame->hitCoolDown, 0.1f);
}

TEST_F(FlameTest, FlameStaysOnWhileAnEnemyIsWithinTwelveUnitsAndGoesOutAfterTheLast) {
  EnemyBase* near = Enemy({-5.f, 0.f, 0.f});
  // The distance is the root of 9 x 9 + 6 x 6, about 10.8, so it is inside the 12 units while the
  // enemy at 20 is outside.
  EnemyBase* other = Enemy({-9.f, 0.f, 6.f});  // ~11 units away
  Enemy({-20.f, 0.f, 0.f})->currHp = 1;        // far out: never keeps the flame on
  engine.Tick(0.02f);
  ASSERT_TRUE(flame->canAttack);
  ASSERT_TRUE(flamer->isShotting);

  // No tick separates the kill from the checks: the flame is decided within the death event, so
  // the dying enemy must no longer count as a target.
  near->OnTakeDame(100000, false);  // its ENEMY_DIE finds the other one in range
  EXPECT_TRUE(flame->canAttack);
  other->OnTakeDame(100000, false);
  EXPECT_FALSE(flame->canAttack) << "the last one within range is gone";
  EXPECT_FALSE(flamer->isShotting);
  EXPECT_EQ(flamer->skeletonAnimation->state().GetCurrent(0).animationName(), "idle");
}

TEST_F(FlameTest, KnockDownPutsTheFlameOutAndRelightsItOnGettingUp) {
  Enemy({-5.f, 0.f, 0.f});
  engine.Tick(0.02f);
  ASSERT_TRUE(flame->canAttack);
  flamer->HitFallAmin();
  EXPECT_FALSE(flame->canAttack);
  EXPECT_FALSE(flamer->canShoot);
  // The clip takes 0.9 / 1.2 = 0.75 s, so 0.8 s is just past its end.
  Run(0.8f);  // hit_fall of 0.9 s at 1.2x
  EXPECT_TRUE(flamer->canShoot);
  EXPECT_TRUE(flame->canAttack);
}

// Getting up lights the flame without looking for a target, even though no enemy was ever placed.
// It burns until a death event triggers the range check, which finds nobody and puts it out.
TEST_F(FlameTest, IdleKnockDownRelightsUntilTheNextCheckFindsNobody) {
  flamer->canShoot = false;
  flamer->HitFallAmin();
  Run(0.8f);
  EXPECT_TRUE(flame->canAttack);
  PostDeath();
  EXPECT_FALSE(flame->canAttack);
}

TEST_F(FlameTest, OneHitPerCooldownWhateverTheNumberOfEnemiesInTheFlame) {
  flamer->canShoot = false;  // no aiming: the flame volume stays where it is
  flame->canAttack = true;
  flame->hitCoolDown = 0.1f;
  // The point is given in the flame's own space, 3 units along its forward axis, so it lies in the
  // flame whichever way the support faces.
  const Vector3 inFlame = flame->transform()->TransformPoint({0.f, 0.f, 3.f});
  EnemyBase* a = Enemy(inFlame);
  EnemyBase* b = Enemy(inFlame + Vector3(0.f, 0.2f, 0.f));
  const int hpA = a->currHp;
  const int hpB = b->currHp;
  Run(1.f);
  // The losses of both enemies are added because the cooldown belongs to the flame and not to each
  // target. One second at 0.1 s gives about 10 hits of 5, or 50; separate cooldowns would give
  // about 100. The bounds of 40 and 55 leave room for frame timing.
  const int dealt = (hpA - a->currHp) + (hpB - b->currHp);
  EXPECT_GE(dealt, 5 * 8);
  EXPECT_LE(dealt, 5 * 11) << "about ten hits in a second, shared by both";
  EXPECT_EQ(dealt % 5, 0);
}

TEST_F(FlameTest, DisablingTheSupportPutsOutAFlameThatWasBurning) {
  Enemy({-5.f, 0.f, 0.f});
  engine.Tick(0.02f);
  ASSERT_TRUE(flame->canAttack);
  // Checked without a tick in between: switching off must clear both flags at once, or the flame
  // would stay lit with nobody holding it.
  flamer->gameObject()->SetActive(false);
  EXPECT_FALSE(flame->canAttack);
  EXPECT_FALSE(flamer->isShotting);
}

TEST_F(SupportTest, MainGunnerKnockDownSilencesTheMainGunUntilItGetsUp) {
  auto* s = MakeSupport<SupportMain>(SupportType::Main, {0.f, 1.f, 0.f});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->baseDame, 10) << "keeps its defaults";
  // The flag is static and belongs to the main gun, so it is set to true first to make the change
  // to false visible.
  DynamicValue::canShoot = true;
  s->HitFallAmin();
  EXPECT_FALSE(DynamicValue::canShoot);
  Run(0.3f);
  EXPECT_FALSE(DynamicValue::canShoot);
  // The fall takes 0.9 / 2 = 0.45 s, so the gun is still silent at 0.3 s and free again at 0.5 s.
  Run(0.2f);  // 0.9 s at 2x
  EXPECT_TRUE(DynamicValue::canShoot);

  // At the end of the fall the flag is set whatever was set meanwhile.
  s->HitFallAmin();
  Run(0.2f);
  DynamicValue::canShoot = false;
  Run(0.3f);
  EXPECT_TRUE(DynamicValue::canShoot);

  // It never picks targets.
  s->canShoot = true;
  Enemy({-8.f, 0.f, 0.f});
  Run(0.5f);
  EXPECT_EQ(SpawnedBullets(), 0);
}

TEST_F(SupportTest, PetRunsAboardWearingItsSkinAndIsCollected) {
  engine::GameObject* go = engine::Prefabs::Instantiate(kPetPrefab, {-12.f, 0.f, 0.f}, engine::Quaternions::identity);
  auto* pet = go->GetComponent<PetBase>();
  pet->train = train;
  pet->Init(PetType::Dog_2);
  EXPECT_EQ(pet->skeletonAnimation->skeleton().skinName(), "dog_2");
  // The reference turns false once the object is destroyed, whereas the raw pointers must not be
  // used after the second wait.
  engine::Ref<engine::GameObject> ref(go);
  Run(2.f);
  EXPECT_TRUE(ref) << "still running";
  Run(6.f);
  EXPECT_FALSE(ref) << "collected and destroyed at the last point";
}

}  // namespace
