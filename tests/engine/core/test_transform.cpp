#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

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
  ExpectNear(child->localPosition(), {0, 2, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, SetParentKeepsWorldPoseWhenAsked) {
  Engine engine;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({5, 5, 5});
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({1, 1, 1});
  t->SetParent(parent);
  ExpectNear(t->position(), {1, 1, 1});
  t->SetParent(nullptr, false);
  ExpectNear(t->position(), {-4, -4, -4});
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
  EXPECT_EQ(root->transform()->Find("Panel/Ok"), ok->transform());
  EXPECT_EQ(root->transform()->Find("Panel/Nope"), nullptr);
  panel->SetActive(false);
  EXPECT_FALSE(ok->activeInHierarchy());
  EXPECT_TRUE(ok->activeSelf());
}

}  // namespace
