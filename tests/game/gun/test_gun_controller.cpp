// The main gun: firing clock, volleys and their damage split and angles, multi-volley timing,
// the run's shooting switch, re-configuration from the player record, and aiming.

#include <cmath>
#include <string>
#include <vector>

#include "GunTestKit.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/train/CanonGunController.h"
#include "game/combat/train/GunController.h"

namespace {

using engine::Vector3;

// Signed turn, in degrees about +y, that takes `from` to `to`.
float YawBetween(const Vector3& from, const Vector3& to) {
  // Both atan2 arguments scale with the product of the two lengths, so the inputs need not be unit
  // vectors. The sign comes from the cross product's y part: from +z to +x it is positive and
  // gives 90, the other way round -90. Vectors are expected to lie level, as any tilt would
  // distort the angle.
  const float angle = std::atan2(glm::dot(glm::cross(from, to), engine::Vectors::up), glm::dot(from, to));
  return angle * engine::Mathf::Rad2Deg;
}

// Puts one Type_1 gun, set up from the player record, into a combat world. Tests that want shots
// switch DynamicValue::canShoot on themselves and drive time through Run or engine.Tick. Since
// bullets stay alive, the number of live bullets can stand for the number fired.
class GunControllerTest : public gun_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Bullets must outlive every test here: no play-area limit ends them.
    DynamicValue::minRangeX = -1e6f;
    DynamicValue::minRangeZ = -1e6f;
    DynamicValue::maxRangeZ = 1e6f;
    engine::GameObject* go = engine::Prefabs::Instantiate(GunPrefabName(GunType::Type_1));
    ASSERT_NE(go, nullptr);
    gun = go->GetComponent<GunController>();
    ASSERT_NE(gun, nullptr);
    // Loads damage, rate and bullet template from the record. Tests overwrite these fields
    // afterwards, so a later InitGun call in a test body replaces such overrides again.
    gun->InitGun();
  }

  // Frames (from 0) in which at least one bullet was fired.
  std::vector<int> ShotFrames(int frames, float dt) {
    std::vector<int> out;
    int before = LiveBullets();
    for (int f = 0; f < frames; ++f) {
      engine.Tick(dt);
      // A shot shows up only as a rise in the live count, so a bullet that ended in the frame
      // another was fired would hide it. Bullets left from an earlier call do no harm, because the
      // count before the first frame is the baseline.
      if (LiveBullets() > before) out.push_back(f);
      before = LiveBullets();
    }
    return out;
  }

  GunController* gun = nullptr;
};

TEST_F(GunControllerTest, FireIntervalFollowsTheRateWithAFloorOfOneHundredthOfASecond) {
  struct Case {
    float rate;
    float dt;
    int expectedGapFrames;
  };
  // The gap is 1 / rate, but at least 0.01 s. Rate 10 gives 0.1 s, five frames of 0.02. Rate 200
  // would give 0.005 s and is held at 0.01: still one shot per 0.02 s frame, but every second
  // frame at 0.005 s. Only the last case tells the floor apart from no floor, which would give a
  // gap of 1.
  for (const Case& c : {Case{10.f, 0.02f, 5}, Case{200.f, 0.02f, 1}, Case{200.f, 0.005f, 2}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " dt " << c.dt);
    gun->shootingCooldown = c.rate;
    // Clears what the previous case left on the clock; otherwise the first shot would not land on
    // frame 0.
    gun->shootingTimer = 0.f;
    DynamicValue::canShoot = true;
    std::vector<int> frames = ShotFrames(40, c.dt);
    DynamicValue::canShoot = false;
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.front(), 0) << "the first shot comes on the first frame shooting is allowed";
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.expectedGapFrames);
  }
}

TEST_F(GunControllerTest, DiagonalShot3SplitsDamageAndFansTheBullets) {
  gun->baseDame = 25;
  const Vector3 heading = gun->bulletSpawnPos->forward();
  // Called directly, so neither the firing clock nor canShoot takes part. Side bullets carry 80%
  // and 50% of the base damage, cut to whole numbers: 25 gives 20 and 12 (from 12.5). The order is
  // centre, both positive turns, then both negative ones.
  gun->DiagonalShot_R3();
  std::vector<BulletBase*> shots = Bullets();
  ASSERT_EQ(shots.size(), 5u);
  const int damages[] = {25, 20, 12, 20, 12};
  const float yaws[] = {0.f, 7.f, 14.f, -7.f, -14.f};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shots[i]->atkBullet, damages[i]) << "bullet " << i;
    EXPECT_NEAR(YawBetween(heading, shots[i]->transform()->forward()), yaws[i], 1e-3f) << "bullet " << i;
  }
}

TEST_F(GunControllerTest, DiagonalShotsOneAndTwo) {
  struct Case {
    ShootType type;
    std::vector<int> damages;
    std::vector<float> yaws;
  };
  // The first pattern has a full-damage centre and half damage at 7 degrees to each side. The
  // second has no centre bullet: the inner pair at 3.5 degrees carries 80%, the outer pair at 10.5
  // carries half. Neighbours are 7 degrees apart in both.
  const Case cases[] = {{ShootType::DiagonalShot, {10, 5, 5}, {0.f, 7.f, -7.f}},
                        {ShootType::DiagonalShot_2, {8, 5, 8, 5}, {3.5f, 10.5f, -3.5f, -10.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Sends the previous case's bullets back, so that the active ones collected below belong to
    // this volley alone.
    engine::Pools::Get("Bullets").DespawnAll();
    gun->baseDame = 10;
    gun->shootType = c.type;
    const Vector3 heading = gun->bulletSpawnPos->forward();
    gun->shootingTimer = 0.f;
    DynamicValue::canShoot = true;
    engine.Tick(0.02f);
    DynamicValue::canShoot = false;
    std::vector<BulletBase*> shots;
    for (BulletBase* b : Bullets())
      if (b->gameObject()->activeInHierarchy()) shots.push_back(b);
    // The matching loop would not notice surplus bullets, so the count is settled first. As the
    // expected turns all differ, no bullet can match two entries, and equal counts make the match
    // one to one.
    ASSERT_EQ(shots.size(), c.damages.size());
    // Pool reuse changes the order objects are found in; match each expected bullet by its turn.
    for (size_t i = 0; i < c.damages.size(); ++i) {
      bool matched = false;
      for (BulletBase* b : shots)
        if (std::fabs(YawBetween(heading, b->transform()->forward()) - c.yaws[i]) < 1e-3f &&
            b->atkBullet == c.damages[i])
          matched = true;
      EXPECT_TRUE(matched) << "no bullet of " << c.damages[i] << " turned " << c.yaws[i];
    }
  }
}

TEST_F(GunControllerTest, FourVolleysComeTwoHundredthsApartAndMultiShotAloneAddsNothing) {
  // A rate of 0.5 means 2 s between shots, far longer than the 0.12 s watched, so each extra
  // bullet must come from a repeated volley and not from the clock.
  gun->shootingCooldown = 0.5f;  // one shot in the window
  DynamicValue::mutil_bullet_in_level = 4;
  DynamicValue::canShoot = true;
  std::vector<int> counts;
  for (int f = 0; f < 6; ++f) {
    engine.Tick(0.02f);
    counts.push_back(LiveBullets());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4})) << "volleys at 0, 0.02, 0.04 and 0.06 s";

  engine::Pools::Get("Bullets").DespawnAll();
  DynamicValue::mutil_bullet_in_level = 1;
  DynamicValue::Shoot_Type_In_Level = ShootType::MultiShot;
  gun->InitGun();
  // InitGun has just reloaded the rate, so the slow one must be set again after it. With shooting
  // still on and the timer at zero, the gun fires once in the next 0.2 s, and MultiShot must not
  // add to that.
  gun->shootingCooldown = 0.5f;
  gun->shootingTimer = 0.f;
  Run(0.2f);
  EXPECT_EQ(LiveBullets(), 1);
}

TEST_F(GunControllerTest, WhileShootingIsOffTheGunNeitherFiresNorTurnsAndItsTimerWaits) {
  engine::Joystick& stick = engine::Input::RegisterJoystick("Shooting");
  stick.SetTouched(true);
  stick.SetAxes(0.f, 1.f);
  // A part-spent wait makes a frozen clock visible: if it ran while shooting is off, 1 s would use
  // up the 0.05 s. The stick is held throughout, so a gun that still listened to it would turn.
  gun->shootingTimer = 0.05f;
  const engine::Quaternion before = gun->Root->rotation();
  Run(1.f);
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_FLOAT_EQ(gun->shootingTimer, 0.05f);
  EXPECT_EQ(gun->Root->rotation(), before);

  DynamicValue::canShoot = true;
  Run(0.06f);
  EXPECT_EQ(LiveBullets(), 0) << "0.05 s were still to run when shooting came back";
  // The remaining 0.05 s runs out during the 0.06 s above, and the shot follows on the next frame.
  engine.Tick(0.02f);
  EXPECT_EQ(LiveBullets(), 1);
  // The joystick pushed "up" turns the gun toward +z, and it keeps that heading once let go.
  EXPECT_NEAR(glm::dot(gun->Root->forward(), engine::Vectors::forward), 1.f, 1e-4f);
  stick.Release();
  Run(0.1f);
  EXPECT_NEAR(glm::dot(gun->Root->forward(), engine::Vectors::forward), 1.f, 1e-4f);
  EXPECT_EQ(gun->shootPosition, Vector3(0.f, 0.f, 1.f));
}

TEST_F(GunControllerTest, InitGunReadsTheRecordUnlessTheRunRaisedIt) {
  // A fresh record: Type_1 at level 1, rank 1.
  EXPECT_EQ(gun->baseDame, 15);
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 5.f);
  EXPECT_EQ(gun->bulletTemplate, std::string(CombatPrefabNames::kBulletGunRank1));
  EXPECT_NEAR(glm::dot(gun->Root->forward(), engine::Vectors::left), 1.f, 1e-4f) << "faces -x by default";
  ASSERT_NE(gun->bone, nullptr);
  EXPECT_FLOAT_EQ(gun->bone->x, -1.f) << "the aim bone points the skeleton the same way";
  EXPECT_FLOAT_EQ(gun->bone->y, 0.f);

  // Non-default run values replace the record's numbers instead of adding to them: damage becomes
  // 99, not 15 + 99. The bullet template and skin still follow the rank in the record, which is
  // why the rank is raised here too.
  DynamicValue::currentAtk = 99;
  DynamicValue::currentShooterTime = 12.5f;
  DynamicValue::Bullet_Type_In_Level = TypeBullet::Double;
  DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot;
  GameData::userData.GetGun(GunType::Type_1)->GunData.GunRank = GunRank::gun_rank_2;
  gun->InitGun();
  EXPECT_EQ(gun->baseDame, 99);
  EXPECT_FLOAT_EQ(gun->shootingCooldown, 12.5f);
  EXPECT_EQ(gun->typeBullet, TypeBullet::Double);
  EXPECT_EQ(gun->shootType, ShootType::DiagonalShot);
  EXPECT_EQ(gun->bulletTemplate, std::string(CombatPrefabNames::kBulletGunRank2));
  EXPECT_EQ(gun->skeletonAnimation->skeleton().skinName(), "skin-rank2");
}

TEST_F(GunControllerTest, AGunThatIsNotTheEquippedOneKeepsItsSettings) {
  GameData::userData.EquippGun(GunType::Type_2);
  // Differs from the 15 the record would give, so a reload would show. InitGun is expected to log
  // the mismatch and leave the damage alone.
  gun->baseDame = 77;
  engine::LogCapture log;
  gun->InitGun();
  EXPECT_EQ(gun->baseDame, 77);
  EXPECT_TRUE(log.Contains("sai gun type"));
}

TEST_F(GunControllerTest, CanonDrawsTenTrajectoryPointsFromItsHeadingAndGravity) {
  engine::GameObject* go = engine::Prefabs::Instantiate(GunPrefabName(GunType::Type_4));
  auto* canon = go->GetComponent<CanonGunController>();
  ASSERT_NE(canon, nullptr);
  go->transform()->SetPosition(Vector3(1.f, 2.f, 0.f));
  // Aim up and along +x: forward (0.6, 0.8, 0) from the spawn point.
  canon->bulletSpawnPos->SetRotation(engine::Quaternions::LookRotation(Vector3(0.6f, 0.8f, 0.f)));
  engine.Tick(0.02f);
  ASSERT_TRUE(canon->lineRenderer);
  EXPECT_TRUE(canon->lineRenderer->enabled());
  ASSERT_EQ(canon->lineRenderer->positionCount(), CanonGunController::N_TRAJECTORY_POINTS);
  const Vector3 origin = canon->bulletSpawnPos->position();
  for (int i = 0; i < CanonGunController::N_TRAJECTORY_POINTS; ++i) {
    // Points are 0.1 s apart, and h is the height reached with the heading's upward part, 0.8, as
    // the starting speed. At i = 1 it is 0.08 - 0.049 = 0.031, at i = 2 it is 0.16 - 0.196 =
    // -0.036, so the curve is already falling by the third point. The line itself is drawn flat at
    // y = 0.
    const float t = 0.1f * static_cast<float>(i);
    const float h = t * 0.8f - 0.5f * 9.81f * t * t;
    const Vector3 p = canon->lineRenderer->GetPosition(i);
    EXPECT_NEAR(p.x, origin.x + h, 1e-3f) << i;
    EXPECT_NEAR(p.y, 0.f, 1e-6f) << i;
    EXPECT_NEAR(p.z, origin.y + h, 1e-3f) << i;
  }
}

}  // namespace
