// Line and ray casts: nearest hit on the masked layers, its distance, point and normal.

#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

using CastTest = PhysicsTest;

TEST_F(CastTest, LinecastReturnsTheNearestHitOnTheMaskedLayersOnly) {
  // A beam along +x: a shield on layer 8 in front of the train on layer 9, and a farther crate
  // on layer 9 too.
  GameObject* shield = Crate("shield", {4, 0, 0}, {1, 3, 3}, true);
  shield->SetLayer(8);
  GameObject* train = Crate("train", {10, 0, 0}, {2, 2, 2});
  train->SetLayer(9);
  GameObject* far = Ball("far", {15, 0, 0}, 1.f, false);
  far->SetLayer(9);
  const Vector3 origin{0, 0, 0}, end{20, 0, 0};

  RaycastHit hit;
  // The mask has one bit per layer, so 1 << 9 leaves layer 9 alone. The shield is nearer but on
  // layer 8, and the beam passes through it to the train's near face at 10 - 1 = 9.
  ASSERT_TRUE(Physics::Linecast(origin, end, hit, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject(), train);
  EXPECT_FLOAT_EQ(hit.distance, 9.f);
  EXPECT_EQ(hit.point, Vector3(9, 0, 0));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

  ASSERT_TRUE(Physics::Linecast(origin, end, hit, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject(), shield) << "triggers are hit by default";
  // The shield is 1 thick around x = 4, so its face is at 3.5.
  EXPECT_FLOAT_EQ(hit.distance, 3.5f);
  // The layers are the same as before; skipping triggers is what removes the shield.
  ASSERT_TRUE(Physics::Linecast(origin, end, hit, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject(), train);

  EXPECT_FALSE(Physics::Linecast(origin, {8.9f, 0, 0}, hit, 1 << 9)) << "the line ends short of the train";
  EXPECT_FALSE(Physics::Linecast(origin, end, hit, 1 << 7)) << "nothing on that layer";
  train->SetActive(false);
  ASSERT_TRUE(Physics::Linecast(origin, end, hit, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject(), far) << "inactive colliders are not hit";
  // With the train inactive the ball behind it is next: centre 15 less radius 1.
  EXPECT_FLOAT_EQ(hit.distance, 14.f);
}

TEST_F(CastTest, CastsReadTheTransformsAsTheyAreNow) {
  GameObject* target = Ball("target", {5, 0, 0}, 1.f);
  target->transform()->SetPosition({0, 0, 7});    // moved since the last step, none has run
  target->transform()->SetLocalScale({2, 1, 1});  // the radius follows the largest scale
  RaycastHit hit;
  // The direction is three units long, yet the distance comes back in world units: 7 less the
  // radius 1 · 2 is 5. A distance counted in multiples of the given vector would be 5/3.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, 100.f, hit));
  EXPECT_FLOAT_EQ(hit.distance, 5.f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-6f);
}

TEST_F(CastTest, CollidersFollowTheirParentsTurnAndLossyScale) {
  GameObject* boss = GameObject::Create("boss");
  boss->transform()->SetPosition({10, 0, 0});
  boss->transform()->SetEulerAngles({0, 90, 0});  // local +x now points along world −z
  boss->transform()->SetLocalScale({-2, 1, 1});   // and is flipped, as a boss facing away is
  GameObject* gun = Crate("gun", Vectors::zero, {1, 1, 1});
  // Passing false keeps the gun's local values, so it takes on the boss's turn and scale instead
  // of being adjusted to stay where it was.
  gun->transform()->SetParent(boss->transform(), false);
  gun->transform()->SetLocalPosition({1, 0, 0});
  // Local x = 1 becomes -2 under the flip, and the turn carries that to world z = +2, so the gun's
  // centre is (10, 0, 2). Its unit width along local x doubles and lies along z, from 1 to 3; the
  // other two axes keep half extents of 0.5.
  Aabb b = gun->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(glm::length(b.min - Vector3(9.5f, -0.5f, 1.f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(b.max - Vector3(10.5f, 0.5f, 3.f)), 0.f, 1e-5f);
  RaycastHit hit;
  // Coming down from z = 10, the ray meets the face at z = 3 after 7 units.
  ASSERT_TRUE(Physics::Raycast({10, 0, 10}, Vectors::back, 20.f, hit));
  EXPECT_EQ(hit.collider->gameObject(), gun);
  EXPECT_NEAR(hit.distance, 7.f, 1e-5f);
}

TEST_F(CastTest, RotatedBoxesAreHitOnTheirOwnFaces) {
  GameObject* box = Crate("box", {0, 0, 10}, {2, 2, 2});
  box->transform()->SetEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vectors::forward, 50.f, hit));
  // Turned by 45°, the box points a vertical edge at the ray, √2 from the centre, so the hit is at
  // about 8.59 instead of the 9 an unturned box would give.
  EXPECT_NEAR(hit.distance, 10.f - std::sqrt(2.f), 1e-4f) << "the corner comes first";
  // This ray runs at 45° through the box's centre, √50 ≈ 7.07 away, and meets a face squarely one
  // half extent earlier. The normal must be the turned face's own, pointing back along the ray.
  ASSERT_TRUE(Physics::Raycast({-5, 0, 5}, Vector3(1, 0, 1), 50.f, hit));
  EXPECT_NEAR(hit.distance, std::sqrt(50.f) - 1.f, 1e-4f) << "straight onto a face";
  EXPECT_NEAR(glm::dot(hit.normal, Vectors::Normalized({-1, 0, -1})), 1.f, 1e-5f);
}

TEST_F(CastTest, DegenerateCastsHitNothing) {
  Ball("around", {0, 0, 0}, 2.f);
  Ball("ahead", {0, 0, 5}, 1.f);
  RaycastHit hit;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The point lies exactly on the surface of "ahead" (5 - 1 = 4), so the miss is due to the
  // missing length and not to empty space.
  EXPECT_FALSE(Physics::Linecast({0, 0, 4}, {0, 0, 4}, hit)) << "zero length";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vectors::zero, 10.f, hit)) << "no direction";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, nan}, 10.f, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vectors::forward, 0.f, hit));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vectors::forward, inf, hit)) << "no length limit";
  EXPECT_EQ(hit.collider->gameObject()->name(), "ahead") << "the sphere the ray starts in is not hit";
  EXPECT_FLOAT_EQ(hit.distance, 4.f);
  // Behind the origin there is just the far side of "around", in which the ray starts; leaving a
  // sphere is not a hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vectors::back, inf, hit)) << "pointing away from everything";
}

TEST_F(CastTest, TheDefaultMaskSkipsIgnoreRaycast) {
  GameObject* hidden = Ball("hidden", {0, 0, 5});
  hidden->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vectors::forward, 10.f, hit));
  // The same ray with all layers does hit, which shows that the miss above comes from the default
  // mask and not from the placement.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vectors::forward, 10.f, hit, Physics::AllLayers));
}

}  // namespace
