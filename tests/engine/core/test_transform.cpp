/*
 * Checks how Transform turns local poses into world poses and back: through a turned and scaled
 * parent, across a change of parent, after edits higher up the chain, and by path lookup. Tests
 * that need objects make an Engine first, then build a small hierarchy with GameObject::Create,
 * whose second argument is the parent. Most positions are compared within a tolerance, but kept
 * rotations are compared exactly, and points through a moving-only parent bit by bit. Those exact
 * checks take their expected values from the transforms' own rotations and matrices, not from
 * literals.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The tolerance is absolute, 0.0001 per coordinate. That suits coordinates up to about a hundred,
// as used with it here, but not the 1e30 values further down.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldAndLocalThroughARotatedScaledParent) {
  Engine engine;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternions::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  ExpectNear(child->position(), {12, 0, 0});  // local +Z turned to +X, doubled
  child->SetPosition({10, 4, 0});
  // The offset from the parent is (0, 4, 0). The turn about Y leaves it as it is and the scale of
  // 2 halves it.
  ExpectNear(child->localPosition(), {0, 2, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, SetParentKeepsWorldPoseWhenAsked) {
  Engine engine;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({5, 5, 5});
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({1, 1, 1});
  // Without a second argument the world pose is kept, so the local position becomes (1, 1, 1) -
  // (5, 5, 5) = (-4, -4, -4).
  t->SetParent(parent);
  ExpectNear(t->position(), {1, 1, 1});
  // Passing false keeps the local pose instead, and with no parent that is also the world pose.
  t->SetParent(nullptr, false);
  ExpectNear(t->position(), {-4, -4, -4});
}

// The world rotation as the parent chain makes it, product by product from the transform up.
Quaternion ChainRotation(const Transform* t) {
  Quaternion q = t->localRotation();
  // Parents multiply from the left, giving root * (child * grandchild). The grouping matters:
  // float products are not associative, and the result is compared with EXPECT_EQ.
  for (const Transform* p = t->parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

// World matrices and rotations are kept between reads: every change above a transform must reach
// it, and a grandchild read (and so kept) before the change must not answer with the old pose.
TEST(TransformTest, KeptWorldPoseFollowsEveryChangeAbove) {
  Engine engine;
  Transform* other = GameObject::Create("other")->transform();
  other->SetPosition({0, 0, 100});
  struct Change {
    const char* what;
    void (*apply)(Transform* root, Transform* other);
    Vector3 grandchild;
  };
  // The grandchild starts at (0, 1, 1). A quarter turn about Y takes its +Z part to +X, giving (1,
  // 1, 0). Under `other` at z = 100, a quarter turn about Z takes +Y to -X, giving (-1, 0, 101).
  const Change changes[] = {
      {"local position", [](Transform* r, Transform*) { r->SetLocalPosition({1, 0, 0}); }, {1, 1, 1}},
      {"world position", [](Transform* r, Transform*) { r->SetPosition({0, 5, 0}); }, {0, 6, 1}},
      {"local rotation", [](Transform* r, Transform*) { r->SetLocalRotation(Quaternions::Euler(0, 90, 0)); }, {1, 1, 0}},
      {"rotate", [](Transform* r, Transform*) { r->Rotate({0, 90, 0}); }, {1, 1, 0}},
      {"euler angles", [](Transform* r, Transform*) { r->SetLocalEulerAngles({0, 90, 0}); }, {1, 1, 0}},
      {"scale", [](Transform* r, Transform*) { r->SetLocalScale({2, 2, 2}); }, {0, 2, 2}},
      {"new parent", [](Transform* r, Transform* o) { r->SetParent(o, false); }, {0, 1, 101}},
      {"parent moved", [](Transform* r, Transform* o) { r->SetParent(o, false), o->SetPosition({0, 0, 50}); }, {0, 1, 51}},
      {"parent turned", [](Transform* r, Transform* o) { r->SetParent(o, false), o->SetLocalRotation(Quaternions::Euler(0, 0, 90)); }, {-1, 0, 101}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    child->SetLocalPosition({0, 1, 0});
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    grandchild->SetLocalPosition({0, 0, 1});
    ExpectNear(grandchild->position(), {0, 1, 1});
    // This direction needs the inverse matrix, so it too is read both before and after the change.
    ExpectNear(grandchild->InverseTransformPoint({0, 1, 1}), {0, 0, 0});
    // The grandchild turns about its own origin, so the positions expected below stay the same.
    grandchild->SetLocalRotation(Quaternions::Euler(0, 0, 30));
    EXPECT_EQ(grandchild->rotation(), ChainRotation(grandchild));
    change.apply(root, other);
    ExpectNear(grandchild->position(), change.grandchild);
    ExpectNear(grandchild->InverseTransformPoint(change.grandchild), {0, 0, 0});
    EXPECT_EQ(grandchild->rotation(), ChainRotation(grandchild)) << "kept from before the change";
    // `other` is shared by all cases. Without this reset "parent turned" would start from z = 50
    // and end at (-1, 0, 51).
    other->SetLocalRotation(Quaternions::identity);
    other->SetPosition({0, 0, 100});
  }
}

TEST(TransformTest, LookAtTurnsForwardToTheTarget) {
  Engine engine;
  Transform* t = GameObject::Create("t")->transform();
  t->LookAt(Vector3(0, 0, -5));
  ExpectNear(t->forward(), {0, 0, -1});
  t->LookAt(Vector3(3, 0, 0));
  ExpectNear(t->forward(), {1, 0, 0});
  ExpectNear(t->up(), {0, 1, 0});
}

TEST(TransformTest, EulerRoundTrip) {
  // The angles must come back between 0 and 360: 270 may not return as -90, though both are the
  // same turn.
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5)}) {
    Vector3 back = Quaternions::ToEuler(Quaternions::Euler(e));
    ExpectNear(back, e);
  }
}

TEST(TransformTest, FindByPathAndActiveInHierarchy) {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* ok = GameObject::Create("Ok", panel->transform());
  // The path starts below the transform it is asked of, so it leaves out "root".
  EXPECT_EQ(root->transform()->Find("Panel/Ok"), ok->transform());
  EXPECT_EQ(root->transform()->Find("Panel/Nope"), nullptr);
  panel->SetActive(false);
  EXPECT_FALSE(ok->activeInHierarchy());
  EXPECT_TRUE(ok->activeSelf());
}

// A parent that only moves its children (a pool's holder) takes a shortcut through its matrix:
// every coordinate must come out with the same bits as the full product, signs of zero included,
// whatever the parent's place, and a parent that turns or scales must not take it.
TEST(TransformTest, PointsThroughAMovingOnlyParentKeepEveryBitOfTheProduct) {
  Engine engine;
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float values[] = {0.f, -0.f, 1.f, -1.f, 0.1f, -2.5f, 1e-30f, -1e30f, denormal, -denormal, 123.456f};
  const Vector3 places[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {1, -1, 0.1f}, {-2.5f, 0, 1e30f}, {0.1f, 123.456f, -denormal}};
  // Under the identity the parent only moves its children; the second turn makes one that must
  // take the full product.
  const Quaternion turns[] = {Quaternions::identity, Quaternions::Euler(0, 0, 90)};
  // Float comparison calls 0 and -0 equal, so the raw 32-bit patterns are compared instead.
  auto bits = [](const Vector3& v) {
    return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                   std::bit_cast<uint32_t>(v.z)};
  };
  for (const Quaternion& turn : turns)
    for (const Vector3& place : places) {
      Transform* parent = GameObject::Create("holder")->transform();
      parent->SetLocalPosition(place);
      parent->SetLocalRotation(turn);
      Transform* child = GameObject::Create("child", parent)->transform();
      // Each parent gets 11 * 11 * 4 = 484 points. The last z is the parent's own z negated, so
      // the sum cancels to zero, where a wrong sign could appear.
      for (float x : values)
        for (float y : values)
          for (float z : {values[0], values[1], values[5], -place.z}) {
            const Vector3 p(x, y, z);
            const Vector3 out = Vector3(parent->localToWorldMatrix() * Vector4(p, 1.f));
            const Vector3 in = Vector3(parent->worldToLocalMatrix() * Vector4(p, 1.f));
            ASSERT_EQ(bits(parent->TransformPoint(p)), bits(out)) << x << " " << y << " " << z;
            ASSERT_EQ(bits(parent->InverseTransformPoint(p)), bits(in)) << x << " " << y << " " << z;
            // Setting a world position converts it to local, so it must match `in`; setting a
            // local one and reading the world position must match `out`.
            child->SetPosition(p);
            ASSERT_EQ(bits(child->localPosition()), bits(in));
            child->SetLocalPosition(p);
            ASSERT_EQ(bits(child->position()), bits(out));
          }
    }
}

}  // namespace
