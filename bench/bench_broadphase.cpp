// Cost of one physics step in a heavy battle: 3,000 bullet spheres (triggers with bodies)
// streaming from the gun and 400 turned enemy boxes. Measurements of the same scene:
//   BM_WorldStep         the whole step of our world (move bodies, grid, exact tests, messages)
//   BM_NaiveAllPairs     the same gathering and exact tests over every pair, no broadphase
//   BM_GridGround        our broadphase alone on the boxes projected on the ground plane (x, z):
//                        /0 every pair of boxes, /1 with the layer classes the world uses
//   BM_Box2DTreeGround   Box2D's dynamic-tree broadphase on those same projected boxes:
//                        /1 touches every proxy so it reports the full pair set, as the grid
//                        does; /0 is its incremental best case, reporting only proxies that left
//                        their fat boxes and leaving the rest to a contact list not timed here.
// Goals: world ≥ 20× faster than naive; grid at least as fast as Box2D; allocs/step 0.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#ifdef RW_HAVE_BOX2D
#include <box2d/b2_broad_phase.h>
#endif

namespace {

using namespace engine;

constexpr int kBullets = 3000;
constexpr int kEnemies = 400;
constexpr float kStep = 0.02f;
constexpr float kMinX = -30.f, kMaxX = 30.f, kMinY = 0.f, kMaxY = 12.f, kMinZ = -8.f, kMaxZ = 0.f;

struct HitCounter : Behaviour {
  int hits = 0;
  void OnTriggerEnter(Collider*) override { ++hits; }
};

// The battle: bullets fly across the field and come back in at the gun when they leave it, as
// a pool respawns them; enemies shuffle a little every step, as their tweens move them.
class Battle {
 public:
  Battle() : rng_(42) {
    LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json");
    int bulletLayer = LayerMask::NameToLayer("bullet"), enemyLayer = LayerMask::NameToLayer("enemy");
    std::uniform_real_distribution<float> x(kMinX, kMaxX), y(kMinY, kMaxY), z(kMinZ, kMaxZ), turn(0.f, 360.f);
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    for (int i = 0; i < kEnemies; ++i) {
      GameObject* go = GameObject::Create("enemy");
      go->SetLayer(enemyLayer);
      go->transform()->SetPosition({x(rng_), y(rng_), z(rng_)});
      go->transform()->SetEulerAngles({0.f, turn(rng_), 0.f});
      go->AddComponent<BoxCollider>()->SetSize({1.2f, 1.8f, 1.2f});
      go->AddComponent<HitCounter>();
      enemies_.push_back(go->transform());
    }
    for (int i = 0; i < kBullets; ++i) {
      GameObject* go = GameObject::Create("bullet");
      go->SetLayer(bulletLayer);
      go->transform()->SetPosition({x(rng_), y(rng_), z(rng_)});
      auto* c = go->AddComponent<SphereCollider>();
      c->SetRadius(0.15f);
      c->SetIsTrigger(true);
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetVelocity(Vector3(12.f, 12.f * spread(rng_), 4.f * spread(rng_)));
      bullets_.push_back(go);
      bodies_.push_back(rb);
    }
  }
  ~Battle() { LayerMask::ResetToBuiltIn(); }

  PhysicsWorld& world() { return engine_.System<PhysicsWorld>(); }

  // What the game does between two steps.
  void MoveThings() {
    ++tick_;
    for (size_t i = 0; i < enemies_.size(); ++i) {
      Transform* t = enemies_[i];
      float s = ((i + tick_) & 1) ? 0.02f : -0.02f;
      t->SetLocalPosition(t->localPosition() + Vector3(s, 0.f, s * 0.5f));
    }
    for (GameObject* b : bullets_) {
      Transform* t = b->transform();
      Vector3 p = t->localPosition();
      if (p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY) continue;
      b->SetActive(false);  // despawned at the edge, respawned at the gun
      t->SetLocalPosition({kMinX, 6.f + 0.001f * static_cast<float>(tick_ % 1000), p.z < kMinZ ? kMinZ : p.z});
      b->SetActive(true);
    }
  }

  // The bullets' flight without the world, for the naive pass.
  void Fly() {
    for (Rigidbody* rb : bodies_) rb->transform()->Translate(rb->velocity() * kStep);
    MoveThings();
  }

  std::vector<Collider*> Colliders() const {
    std::vector<Collider*> all;
    for (Transform* t : enemies_) all.push_back(t->gameObject()->GetComponent<Collider>());
    for (GameObject* b : bullets_) all.push_back(b->GetComponent<Collider>());
    return all;
  }

 private:
  Engine engine_;
  std::mt19937 rng_;
  std::vector<Transform*> enemies_;
  std::vector<GameObject*> bullets_;
  std::vector<Rigidbody*> bodies_;
  long long tick_ = 0;
};

void BM_WorldStep(benchmark::State& state) {
  Battle battle;
  PhysicsWorld& world = battle.world();
  for (int i = 0; i < 50; ++i) {  // warm the storage
    battle.MoveThings();
    world.FixedStep(kStep);
  }
  std::size_t before = bench::Allocations();
  size_t contacts = 0;
  for (auto _ : state) {
    battle.MoveThings();
    world.FixedStep(kStep);
    contacts += world.contactCount();
  }
  double allocs = static_cast<double>(bench::Allocations() - before);  // before the counters allocate
  state.counters["allocs/step"] = allocs / state.iterations();
  state.counters["contacts"] = static_cast<double>(contacts) / state.iterations();
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_NaiveAllPairs(benchmark::State& state) {
  Battle battle;
  std::vector<Collider*> colliders = battle.Colliders();
  std::vector<WorldShape> shapes(colliders.size());
  std::vector<Aabb> boxes(colliders.size());
  size_t pairs = 0;
  for (auto _ : state) {
    battle.Fly();
    for (size_t i = 0; i < colliders.size(); ++i) {
      shapes[i] = colliders[i]->ComputeWorldShape();
      boxes[i] = ContactGeometry::BoundsOf(shapes[i]);
    }
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        Collider *a = colliders[i], *b = colliders[j];
        if (!(a->isTrigger() || b->isTrigger()) || !LayerMask::LayersCollide(a->layer(), b->layer())) continue;
        if (ContactGeometry::Overlap(boxes[i], boxes[j]) && ContactGeometry::Overlap(shapes[i], shapes[j])) ++pairs;
      }
  }
  state.counters["contacts"] = static_cast<double>(pairs) / state.iterations();
}
BENCHMARK(BM_NaiveAllPairs)->Unit(benchmark::kMicrosecond);

// The battle as plain boxes for the broadphase-only runs, so they time the broadphase and not
// the engine objects: the same placement, the same stream of bullets.
class GroundCrowd {
 public:
  GroundCrowd() {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(kMinX, kMaxX), y(kMinY, kMaxY), z(kMinZ, kMaxZ), turn(0.f, 360.f);
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    for (int i = 0; i < kEnemies; ++i) {
      Vector3 p(x(rng), y(rng), z(rng));
      WorldShape box = ContactGeometry::Box(WorldPose{p, Quaternions::Euler(0.f, turn(rng), 0.f)}, Vectors::zero,
                                            {1.2f, 1.8f, 1.2f});
      Aabb b = ContactGeometry::BoundsOf(box);
      Add(p, (b.max - b.min) * 0.5f, Vectors::zero, 16 + 0);  // enemy layer 8, solid
    }
    for (int i = 0; i < kBullets; ++i) {
      Vector3 p(x(rng), y(rng), z(rng));
      Add(p, Vector3(0.15f), Vector3(12.f, 12.f * spread(rng), 4.f * spread(rng)), 12 + 1);  // bullet layer 6
    }
    // Bullets look for solid enemies, enemies for bullet triggers, as the world's classes do.
    for (size_t i = 0; i < classes_.size(); ++i)
      masks_.push_back(classes_[i] == 13 ? uint64_t{1} << 16 : uint64_t{1} << 13);
    boxes_.resize(center_.size());
    Project();
  }

  void Fly() {
    ++tick_;
    for (size_t i = 0; i < center_.size(); ++i) {
      Vector3& p = center_[i];
      if (classes_[i] == 16) {
        float s = ((i + tick_) & 1) ? 0.02f : -0.02f;
        p += Vector3(s, 0.f, s * 0.5f);
        continue;
      }
      p += velocity_[i] * kStep;
      if (p.x > kMaxX || p.y < kMinY || p.y > kMaxY)
        p = {kMinX, 6.f + 0.001f * static_cast<float>(tick_ % 1000), p.z < kMinZ ? kMinZ : p.z};
    }
    Project();
  }

  const std::vector<Aabb>& boxes() const { return boxes_; }
  const std::vector<uint8_t>& classes() const { return classes_; }
  const std::vector<uint64_t>& masks() const { return masks_; }

 private:
  void Add(Vector3 p, Vector3 half, Vector3 v, uint8_t cls) {
    center_.push_back(p);
    half_.push_back(half);
    velocity_.push_back(v);
    classes_.push_back(cls);
  }
  void Project() {
    for (size_t i = 0; i < center_.size(); ++i) {
      Vector3 lo = center_[i] - half_[i], hi = center_[i] + half_[i];
      boxes_[i] = {{lo.x, 0.f, lo.z}, {hi.x, 0.f, hi.z}};
    }
  }

  std::vector<Vector3> center_, half_, velocity_;
  std::vector<uint8_t> classes_;
  std::vector<uint64_t> masks_;
  std::vector<Aabb> boxes_;
  long long tick_ = 0;
};

void BM_GridGround(benchmark::State& state) {
  const bool classes = state.range(0) != 0;
  GroundCrowd crowd;
  BroadphaseGrid grid;
  size_t pairs = 0;
  for (int warm = 0; warm < 300; ++warm) {  // let the stream of bullets fill the field
    crowd.Fly();
    grid.FindPairs(
        crowd.boxes().data(), nullptr, nullptr, static_cast<uint32_t>(crowd.boxes().size()),
        [](uint32_t, uint32_t) { return true; }, [](uint32_t, uint32_t) {});
  }
  std::size_t before = bench::Allocations();
  for (auto _ : state) {
    crowd.Fly();
    grid.FindPairs(
        crowd.boxes().data(), classes ? crowd.classes().data() : nullptr, classes ? crowd.masks().data() : nullptr,
        static_cast<uint32_t>(crowd.boxes().size()), [](uint32_t, uint32_t) { return true; },
        [&pairs](uint32_t, uint32_t) { ++pairs; });
  }
  double allocs = static_cast<double>(bench::Allocations() - before);  // before the counters allocate
  state.counters["allocs/step"] = allocs / state.iterations();
  state.counters["pairs"] = static_cast<double>(pairs) / state.iterations();
  state.SetLabel(classes ? "layer classes" : "all pairs");
}
BENCHMARK(BM_GridGround)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef RW_HAVE_BOX2D
struct PairCount {
  size_t pairs = 0;
  void AddPair(void*, void*) { ++pairs; }
};

void BM_Box2DTreeGround(benchmark::State& state) {
  const bool allPairs = state.range(0) != 0;
  GroundCrowd crowd;
  auto toB2 = [](const Aabb& a) {
    b2AABB b;
    b.lowerBound.Set(a.min.x, a.min.z);
    b.upperBound.Set(a.max.x, a.max.z);
    return b;
  };
  b2BroadPhase tree;
  std::vector<int32> proxies;
  for (const Aabb& box : crowd.boxes()) proxies.push_back(tree.CreateProxy(toB2(box), nullptr));
  std::vector<Aabb> previous = crowd.boxes();
  PairCount count;
  tree.UpdatePairs(&count);
  count.pairs = 0;
  for (auto _ : state) {
    crowd.Fly();
    const std::vector<Aabb>& boxes = crowd.boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
      b2Vec2 displacement(boxes[i].min.x - previous[i].min.x, boxes[i].min.z - previous[i].min.z);
      tree.MoveProxy(proxies[i], toB2(boxes[i]), displacement);
      if (allPairs) tree.TouchProxy(proxies[i]);
      previous[i] = boxes[i];
    }
    tree.UpdatePairs(&count);
  }
  state.counters["pairs"] = static_cast<double>(count.pairs) / state.iterations();
  state.SetLabel(allPairs ? "all pairs" : "moved only");
}
BENCHMARK(BM_Box2DTreeGround)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
