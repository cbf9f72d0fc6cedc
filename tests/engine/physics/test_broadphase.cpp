// The broadphase and the exact shape tests against brute force on crowded random scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "PhysicsTestKit.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// Puts the smaller index first, so that (7, 3) and (3, 7) become one key. The brute-force loop
// inserts i < j, while the grid may hand over a pair in either order.
std::pair<uint32_t, uint32_t> Ordered(uint32_t a, uint32_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

TEST(BroadphaseGridTest, FindsExactlyTheOverlappingPairsBruteForceFinds) {
  struct Scene {
    const char* name;
    uint32_t count;
    float spread;  // boxes lie in [-spread, spread]³
    // Full edge lengths, drawn separately for the three axes and halved below into half extents.
    float minSize, maxSize;
    float cellSize;
  };
  const Scene scenes[] = {
      {"bullets among enemies", 800, 20.f, 0.1f, 2.f, 2.f},
      {"everything in one cell", 60, 0.5f, 0.1f, 0.4f, 2.f},
      {"wide volumes skip the grid", 300, 15.f, 0.2f, 30.f, 1.f},
      {"cells much larger than boxes", 2000, 12.f, 0.1f, 0.6f, 16.f},
      // Few enough boxes that every pair is tested without the grid.
      {"a level's usual step, wide volumes among them", 40, 6.f, 0.2f, 12.f, 1.f},
      {"as many boxes as are paired directly", BroadphaseGrid::kDirectLimit, 8.f, 0.5f, 4.f, 2.f},
      {"one box more, through the grid", BroadphaseGrid::kDirectLimit + 1, 8.f, 0.5f, 4.f, 2.f},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    // Reseeded for each scene, so a scene's boxes do not depend on the scenes listed before it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-s.spread, s.spread), size(s.minSize, s.maxSize);
    std::vector<Aabb> boxes(s.count);
    for (Aabb& b : boxes) {
      Vector3 c(pos(rng), pos(rng), pos(rng)), h(size(rng) * 0.5f, size(rng) * 0.5f, size(rng) * 0.5f);
      b = {c - h, c + h};
    }
    // Boxes meeting face to face on a cell border, and one that is not finite.
    boxes[0] = {{0, 0, 0}, {s.cellSize, s.cellSize, s.cellSize}};
    // Box 0 ends at x = cellSize, where this one starts: with cells of 2 they span [0, 2] and [2,
    // 4]. The grid has to agree with ContactGeometry::Overlap on this shared face, although the
    // boxes lie in different cells.
    boxes[1] = {{s.cellSize, 0, 0}, {2 * s.cellSize, s.cellSize, s.cellSize}};
    // One NaN coordinate is enough to make the box unusable. The expected set leaves out index 2
    // altogether, so a pair that names it makes the comparison fail.
    boxes[2] = {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1, 1, 1}};

    // Classes 0..3 where a class pairs with the classes of other parity, and 3 with itself.
    std::vector<uint8_t> classes(boxes.size());
    for (auto& c : classes) c = static_cast<uint8_t>(rng() % 4);
    // The classes that pair are 0-1, 0-3, 1-2, 2-3 and 3-3. The relation is symmetric, so it does
    // not matter which box of a pair supplies the class and which the mask.
    auto pairs = [](uint32_t c, uint32_t d) { return (c + d) % 2 == 1 || (c == 3 && d == 3); };
    // Bit d of a box's mask says that its class pairs with class d. The masks start at zero, so
    // class 0 ends with bits 1 and 3 (10) and class 3 with bits 0, 2 and 3 (13).
    std::vector<uint64_t> masks(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
      for (uint32_t d = 0; d < 4; ++d)
        if (pairs(classes[i], d)) masks[i] |= uint64_t{1} << d;

    // The first run passes null for classes and masks and expects overlap alone to decide. The
    // second uses the same boxes and expects the class rule on top of it.
    for (bool useClasses : {false, true}) {
      SCOPED_TRACE(useClasses ? "with classes" : "without classes");
      PairSet expected;
      for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
          if (i != 2 && j != 2 && ContactGeometry::Overlap(boxes[i], boxes[j]) &&
              (!useClasses || pairs(classes[i], classes[j])))
            expected.insert({i, j});

      BroadphaseGrid grid;
      grid.SetCellSize(s.cellSize);
      PairSet found;
      int duplicates = 0;
      // The accept callback lets everything through, so what is found depends on the boxes and
      // classes alone. A set would silently swallow a pair reported twice, as happens when two
      // boxes share several cells, so failed inserts are counted separately.
      grid.FindPairs(
          boxes.data(), useClasses ? classes.data() : nullptr, useClasses ? masks.data() : nullptr,
          static_cast<uint32_t>(boxes.size()), [](uint32_t, uint32_t) { return true; },
          [&](uint32_t i, uint32_t j) { duplicates += !found.insert(Ordered(i, j)).second; });
      EXPECT_EQ(duplicates, 0);
      EXPECT_EQ(found, expected);
      // Guards against a scene so sparse that two nearly empty sets would agree without proving
      // anything.
      EXPECT_GT(expected.size(), 10u);
    }
  }
}

// The local centre is zero, so c is the sphere's centre in the world.
WorldShape Sphere(Vector3 c, float r) { return ContactGeometry::Sphere(WorldPose{c}, Vectors::zero, r); }
// Takes full edge lengths and Euler angles in degrees; a size of {2, 2, 2} reaches 1 from the
// centre along each of the box's own axes.
WorldShape Box(Vector3 c, Vector3 size, Vector3 euler = Vectors::zero) {
  return ContactGeometry::Box(WorldPose{c, Quaternions::Euler(euler), Vectors::one}, Vectors::zero, size);
}

TEST(ContactGeometryTest, ShapesOverlapExactlyNotJustTheirBounds) {
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // The numbers lie close to the limit. The corner cases put the sphere's centre √0.72 ≈ 0.849
  // from the corner (1, 1, 0), so radius 0.8 misses and 0.9 hits. The diamonds face each other
  // along the diagonal and meet up to a centre distance of 2: offset (2, 2) gives 2.83 and (1.2,
  // 1.2) gives 1.70. Spheres exactly 1 + 1 apart count as overlapping.
  const Case cases[] = {
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
      {"spheres apart on a diagonal", Sphere({0, 0, 0}, 1), Sphere({1.5f, 1.5f, 0}, 1), false},
      {"sphere off a box corner", Sphere({1.6f, 1.6f, 0}, 0.8f), Box({0, 0, 0}, {2, 2, 2}), false},
      {"sphere on a box corner", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.6f, 1.6f, 0}, 0.9f), true},
      {"sphere off a turned box", Sphere({1.3f, 0, 1.3f}, 0.4f), Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), false},
      {"sphere inside a box", Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {2, 2, 2}), true},
      {"diamonds apart", Box({0, 0, 0}, {2, 2, 2}, {0, 0, 45}), Box({2, 2, 0}, {2, 2, 2}, {0, 0, 45}), false},
      {"diamonds crossing", Box({0, 0, 0}, {2, 2, 2}, {0, 0, 45}), Box({1.2f, 1.2f, 0}, {2, 2, 2}, {0, 0, 45}), true},
      {"flat box (a sprite)", Box({0, 0, 0}, {2, 2, 0}), Sphere({0, 0, 0.3f}, 0.3f), true},
  };
  for (const Case& c : cases) {
    // The bounds overlap in every case, including those whose shapes are apart, so an answer taken
    // from the bounds alone would fail the check below.
    EXPECT_TRUE(ContactGeometry::Overlap(ContactGeometry::BoundsOf(c.a), ContactGeometry::BoundsOf(c.b))) << c.name;
    EXPECT_EQ(ContactGeometry::Overlap(c.a, c.b), c.overlap) << c.name;
    // Sphere against box and box against sphere must agree, since the caller does not sort a pair
    // by shape.
    EXPECT_EQ(ContactGeometry::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

// Whether the segment p→q meets the solid box b.
bool SegmentMeetsBox(Vector3 p, Vector3 q, const WorldShape& b) {
  // Clips the segment against the box's three slabs. [t0, t1] is the part still inside the slabs
  // handled so far; starting from [0, 1] keeps the test to the segment and not the endless line
  // through it. Running from -2 to 2 across a half extent of 1, it leaves [0.25, 0.75].
  float t0 = 0.f, t1 = 1.f;
  for (int i = 0; i < 3; ++i) {
    // Start point and direction measured along the box's own axis, which is how a turned box
    // becomes a plain interval [-h, h].
    float o = glm::dot(p - b.center, b.axes[i]), d = glm::dot(q - p, b.axes[i]), h = b.halfExtents[i];
    // Along this axis the segment hardly moves, so dividing by d would give infinities or NaN. It
    // either stays between the two faces, and the axis sets no limit, or lies outside them for its
    // whole length.
    if (std::fabs(d) < 1e-9f) {
      if (std::fabs(o) > h) return false;
      continue;
    }
    float a = (-h - o) / d, c = (h - o) / d;
    // With a negative d the far face is reached first, so min and max sort out which crossing is
    // the entry and which the exit.
    t0 = std::max(t0, std::min(a, c));
    t1 = std::min(t1, std::max(a, c));
    // Strictly greater: an interval shrunk to a single point still counts as meeting, in line with
    // touching shapes counting as overlapping.
    if (t0 > t1) return false;
  }
  return true;
}

// Two convex solids meet exactly when an edge of one meets the other solid.
bool BoxesMeet(const WorldShape& a, const WorldShape& b) {
  // Walks the twelve edges of x: for each axis the four edges parallel to it, one per combination
  // of the signs s1 and s2. It stops at the first edge that meets the solid y.
  auto anyEdge = [](const WorldShape& x, const WorldShape& y) {
    for (int axis = 0; axis < 3; ++axis)
      for (int s1 = -1; s1 <= 1; s1 += 2)
        for (int s2 = -1; s2 <= 1; s2 += 2) {
          int u = (axis + 1) % 3, v = (axis + 2) % 3;
          // The middle of the edge: out from the centre to the chosen sides on the two other axes.
          // The edge then runs one half extent either way along its own axis.
          Vector3 mid = x.center + x.axes[u] * (s1 * x.halfExtents[u]) + x.axes[v] * (s2 * x.halfExtents[v]);
          Vector3 along = x.axes[axis] * x.halfExtents[axis];
          if (SegmentMeetsBox(mid - along, mid + along, y)) return true;
        }
    return false;
  };
  // Both directions are needed. When a small box lies wholly inside a large one, the small one's
  // edges meet the large solid, but no edge of the large one reaches the small.
  return anyEdge(a, b) || anyEdge(b, a);
}

TEST(ContactGeometryTest, TurnedBoxesAgreeWithAnEdgeByEdgeCheck) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> angle(0.f, 360.f), size(0.2f, 3.f), offset(-2.5f, 2.5f);
  int meeting = 0;
  for (int n = 0; n < 3000; ++n) {
    // One box stays at the origin, as only the placement relative to the other matters. Both are
    // turned freely about all three axes, which also brings up pairs that only a cross product of
    // two edges can separate.
    WorldShape a = Box({0, 0, 0}, {size(rng), size(rng), size(rng)}, {angle(rng), angle(rng), angle(rng)});
    WorldShape b = Box({offset(rng), offset(rng), offset(rng)}, {size(rng), size(rng), size(rng)},
                       {angle(rng), angle(rng), angle(rng)});
    bool expected = BoxesMeet(a, b);
    meeting += expected;
    ASSERT_EQ(ContactGeometry::Overlap(a, b), expected) << "case " << n;
  }
  // Between a tenth and nine tenths of the 3000 cases must meet; a lopsided sample would hardly
  // test one of the two answers.
  EXPECT_GT(meeting, 300) << "the sample holds both outcomes";
  EXPECT_LT(meeting, 2700);
}

// Unturned boxes (a crowd of standing enemies) take a shorter test: it must give the general
// test's answer on every pair, down to boxes that only just touch or only just miss.
TEST(ContactGeometryTest, UnturnedBoxesGetTheGeneralTestsAnswerToTheLastBit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> size(0.1f, 3.f), unit(0.f, 1.f);
  std::uniform_real_distribution<float> nudge(-4e-6f, 4e-6f);  // across the test's slack for parallel edges
  std::uniform_int_distribution<int> ulps(-3, 3);
  int meeting = 0, cases = 0;
  for (int n = 0; n < 20000; ++n) {
    WorldShape a = Box({unit(rng) * 40.f - 20.f, unit(rng) * 4.f, unit(rng) * 14.f - 7.f},
                       {size(rng), size(rng), size(rng)});
    Vector3 bSize(size(rng), size(rng), size(rng));
    // b's centre at about the touching distance along one or more axes, nudged either way.
    Vector3 offset;
    for (int axis = 0; axis < 3; ++axis) {
      // Touching distance is the sum of the half extents: 1 and 0.5 give 1.5, which the nudge
      // shifts by at most 6 millionths. The random sign picks the side of a on which b stands.
      float touching =
          (a.halfExtents[axis] + bSize[axis] * 0.5f) * (1.f + nudge(rng)) * (unit(rng) < 0.5f ? -1.f : 1.f);
      float inside = touching * unit(rng);
      // Boxes overlap only if they do so on all three axes. Mixing border distances with distances
      // well inside lets a single axis decide many of the cases.
      offset[axis] = unit(rng) < 0.5f ? touching : inside;
      // Moves the offset up to three neighbouring floats up or down, the finest step there is. k
      // counts towards zero from either side, and zero leaves the value alone.
      for (int k = ulps(rng); k != 0; k += k > 0 ? -1 : 1)
        offset[axis] = std::nextafter(offset[axis], k > 0 ? INFINITY : -INFINITY);
    }
    WorldShape b = Box(a.center + offset, bSize);
    // Without the flag on both boxes the shorter test might not run, and the comparison below
    // would set the general test against itself.
    ASSERT_TRUE(a.alongWorldAxes && b.alongWorldAxes);
    WorldShape generalA = a, generalB = b;
    // Clearing the flag on copies sends exactly the same centres, axes and extents through the
    // general test, so a different answer can come only from the choice of test.
    generalA.alongWorldAxes = generalB.alongWorldAxes = false;
    const bool expected = ContactGeometry::Overlap(generalA, generalB);
    meeting += expected;
    ++cases;
    ASSERT_EQ(ContactGeometry::Overlap(a, b), expected) << "case " << n;
  }
  EXPECT_GT(meeting, cases / 10) << "the sample holds both outcomes";
  EXPECT_LT(meeting, cases - cases / 10);
  EXPECT_FALSE(Box({0, 0, 0}, {1, 1, 1}, {0, 30, 0}).alongWorldAxes) << "a turned box takes the general test";
}

// Counts Enter minus Exit per (receiver, other) pair and flags a Stay outside a contact.
struct Ledger : Behaviour {
  // Shared by all Ledgers and keyed with the receiver first, so one contact has two entries, each
  // 1 while open and 0 otherwise. The map belongs to the running test; null makes the callbacks do
  // nothing and must be restored before that map goes out of scope.
  static inline std::map<std::pair<const GameObject*, const GameObject*>, int>* open = nullptr;
  static inline int strayStays = 0;
  void OnTriggerEnter(Collider* o) override {
    if (open) ++(*open)[{gameObject(), o->gameObject()}];
  }
  void OnTriggerStay(Collider* o) override {
    // The lookup creates a 0 for a pair not seen before, so a Stay without an Enter counts as
    // stray, and so does one after an Exit or after a doubled Enter.
    if (open) strayStays += (*open)[{gameObject(), o->gameObject()}] != 1;
  }
  void OnTriggerExit(Collider* o) override {
    // An Exit without an Enter leaves -1, which matches neither 0 nor 1 when the test compares.
    if (open) --(*open)[{gameObject(), o->gameObject()}];
  }
};

// A collider's pose comes from one walk up its holders; holders that leave the pose as it is
// are passed over, the others must still count, at any depth.
TEST_F(PhysicsTest, PosesComposeThroughHoldersThatTurnScaleOrMove) {
  struct Case {
    const char* name;
    Vector3 position, euler, scale;
  };
  // Used for both the outer and the inner holder, giving 16 chains, so a holder that changes
  // nothing stands above, below and beside ones that do.
  const Case holders[] = {
      {"at the origin, as it is", Vectors::zero, Vectors::zero, Vectors::one},
      {"turned at the origin", Vectors::zero, {0.f, 90.f, 0.f}, Vectors::one},
      {"scaled at the origin", Vectors::zero, Vectors::zero, {2.f, 2.f, 2.f}},
      {"moved", {3.f, 0.f, -1.f}, Vectors::zero, Vectors::one},
  };
  for (const Case& outer : holders)
    for (const Case& inner : holders) {
      SCOPED_TRACE(std::string(outer.name) + " / " + inner.name);
      GameObject* top = GameObject::Create("outer");
      top->transform()->SetLocalPosition(outer.position);
      top->transform()->SetLocalEulerAngles(outer.euler);
      top->transform()->SetLocalScale(outer.scale);
      GameObject* mid = GameObject::Create("inner", top->transform());
      mid->transform()->SetLocalPosition(inner.position);
      mid->transform()->SetLocalEulerAngles(inner.euler);
      mid->transform()->SetLocalScale(inner.scale);
      GameObject* shot = GameObject::Create("shot", mid->transform());
      // Three different nonzero coordinates, so that a turn, a scale or a swapped axis shows in
      // the result.
      shot->transform()->SetLocalPosition({1.f, 2.f, 0.5f});
      const WorldPose pose = ContactGeometry::PoseOf(*shot->transform());
      const Vector3 expected = shot->transform()->position();
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(pose.position[axis], expected[axis], 1e-4f) << axis;
      // Comparing x is enough here because the scales in the table are uniform; two scaled holders
      // give 2 · 2 = 4.
      EXPECT_NEAR(pose.scale.x, shot->transform()->lossyScale().x, 1e-6f);
      // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
      // -1.
      EXPECT_NEAR(std::fabs(glm::dot(pose.rotation, shot->transform()->rotation())), 1.f, 1e-5f);
      engine.Destroy(top);
      engine.Tick(0.02f);
    }
}

using WorldOracleTest = PhysicsTest;

TEST_F(WorldOracleTest, ContactsAndMessagesMatchBruteForceOverAMovingCrowd) {
  std::map<std::pair<const GameObject*, const GameObject*>, int> open;
  Ledger::open = &open;
  Ledger::strayStays = 0;
  // The objects below get layers 6 to 8, so this rules out some overlapping pairs and puts the
  // layer filter to the test as well.
  Physics::IgnoreLayerCollision(6, 8);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-12.f, 12.f), size(0.2f, 3.f), angle(0.f, 360.f), jump(-1.5f, 1.5f);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 400; ++i) {
    GameObject* go = GameObject::Create("c" + std::to_string(i));
    // Squeezing z to ±3.6 packs the 400 colliders closely enough for many contacts.
    go->transform()->SetPosition({pos(rng), pos(rng), pos(rng) * 0.3f});
    go->transform()->SetEulerAngles({angle(rng), angle(rng), angle(rng)});
    go->SetLayer(6 + static_cast<int>(rng() % 3));
    Collider* c;
    if (rng() % 2) {
      auto* s = go->AddComponent<SphereCollider>();
      s->SetRadius(size(rng) * 0.5f);
      c = s;
    } else {
      auto* b = go->AddComponent<BoxCollider>();
      b->SetSize({size(rng), size(rng), size(rng)});
      c = b;
    }
    // Ten of the objects are mirrored and scaled unevenly, which the world shapes have to cope
    // with.
    if (i % 40 == 0) go->transform()->SetLocalScale({-2.f, 1.f, 1.5f});
    c->SetIsTrigger(rng() % 3 != 0);
    go->AddComponent<Ledger>();
    colliders.push_back(c);
  }
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Moves everything and switches about one collider in ten on or off between steps, so contacts
    // begin and end both by movement and by enabling.
    for (Collider* c : colliders) {
      Transform* t = c->transform();
      t->SetPosition(t->position() + Vector3(jump(rng), jump(rng), jump(rng) * 0.3f));
      if (rng() % 10 == 0) c->SetEnabled(!c->enabled());
    }
    engine.Tick(0.02f);
    int mismatches = 0, touching = 0;
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        Collider *a = colliders[i], *b = colliders[j];
        // The full rule for a contact: both enabled, at least one trigger, layers that collide and
        // exact shapes that overlap. No object has a Rigidbody, so the transforms read here are
        // those the step saw.
        bool expected = a->enabled() && b->enabled() && (a->isTrigger() || b->isTrigger()) &&
                        LayerMask::LayersCollide(a->layer(), b->layer()) &&
                        ContactGeometry::Overlap(a->ComputeWorldShape(), b->ComputeWorldShape());
        touching += expected;
        mismatches += world.AreTouching(a, b) != expected;
        // The ledger is checked from both sides: 1 for a touching pair and 0 for the rest. An
        // Enter sent twice or a lost Exit therefore shows up in the step where it happens.
        mismatches += open[{a->gameObject(), b->gameObject()}] != expected;
        mismatches += open[{b->gameObject(), a->gameObject()}] != expected;
      }
    EXPECT_EQ(mismatches, 0);
    // The pair loop cannot notice a contact the world keeps beyond the listed pairs or keeps
    // twice; the total can.
    EXPECT_EQ(world.contactCount(), static_cast<size_t>(touching));
    EXPECT_GT(touching, 20) << "a crowd, not a sparse scene";
  }
  EXPECT_EQ(Ledger::strayStays, 0);
  Ledger::open = nullptr;  // the engine's teardown still sends Exits
}

}  // namespace
