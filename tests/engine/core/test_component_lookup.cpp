// GetComponent remembers its answers per object; adding or removing a component must not leave a
// stale answer behind, whether the earlier answer was a hit or a miss.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Armour : engine::Component {};
struct Plating : Armour {};
struct Turret : engine::Behaviour {};
// An interface beside Component, so the cast moves the pointer.
struct Aimable {
  virtual ~Aimable() = default;
  int aim = 0;
};
struct Cannon : engine::Behaviour, Aimable {};

TEST(ComponentLookup, AnswersFollowAddsAndRemovals) {
  engine::Engine engine;
  engine::GameObject* car = engine::GameObject::Create("car");

  EXPECT_EQ(car->GetComponent<Armour>(), nullptr);  // a remembered miss...
  auto* plating = car->AddComponent<Plating>();
  EXPECT_EQ(car->GetComponent<Armour>(), plating);  // ...is forgotten when a match arrives
  EXPECT_EQ(car->GetComponent<Plating>(), plating);
  EXPECT_EQ(car->GetComponent<Turret>(), nullptr);

  auto* turret = car->AddComponent<Turret>();
  EXPECT_EQ(car->GetComponent<Turret>(), turret);
  EXPECT_EQ(car->GetComponent<engine::Behaviour>(), turret);

  // Until the frame ends a destroyed component is still found, then it is gone.
  engine.Destroy(plating);
  EXPECT_EQ(car->GetComponent<Armour>(), plating);
  engine.Tick(0.02f);
  EXPECT_EQ(car->GetComponent<Armour>(), nullptr);
  EXPECT_EQ(car->GetComponent<Turret>(), turret);

  // The first match in attachment order wins, as before.
  auto* second = car->AddComponent<Armour>();
  car->AddComponent<Plating>();
  EXPECT_EQ(car->GetComponent<Armour>(), second);
}

// The first answers are kept in place and the rest beside them; both kinds must be right and be
// forgotten together.
template <int N>
struct Part : engine::Component {};

template <int... N>
void ExpectParts(engine::GameObject* go, std::integer_sequence<int, N...>, bool present) {
  const bool found[] = {(go->GetComponent<Part<N>>() != nullptr)...};
  for (size_t i = 0; i < sizeof...(N); ++i) EXPECT_EQ(found[i], present) << "part " << i;
}

TEST(ComponentLookup, ManyTypesAskedOfOneObjectAreAllAnsweredAndForgotten) {
  engine::Engine engine;
  engine::GameObject* car = engine::GameObject::Create("car");
  constexpr auto parts = std::make_integer_sequence<int, 12>{};
  ExpectParts(car, parts, false);
  ExpectParts(car, parts, false);  // remembered misses, in place and beside
  car->AddComponent<Part<0>>();
  car->AddComponent<Part<5>>();
  car->AddComponent<Part<11>>();
  EXPECT_NE(car->GetComponent<Part<11>>(), nullptr) << "asked last, so remembered beside the first few";
  EXPECT_NE(car->GetComponent<Part<0>>(), nullptr);
  EXPECT_EQ(car->GetComponent<Part<10>>(), nullptr);
  EXPECT_NE(car->GetComponent<Part<5>>(), nullptr);
  EXPECT_EQ(car->GetComponent<Part<3>>(), nullptr);
}

// The remembered casts keep where a T sits in each class, not an address: every component of a
// class gets its own, misses stay misses, and classes never share an answer.
TEST(ComponentLookup, RememberedCastsAnswerAsDynamicCastDoesForEveryComponent) {
  engine::Engine engine;
  std::vector<engine::Component*> all;
  for (const char* name : {"a", "b", "c"}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    all.push_back(go->AddComponent<Cannon>());
    all.push_back(go->AddComponent<Plating>());
    all.push_back(go->AddComponent<Turret>());
    all.push_back(go->transform());
  }
  for (int round = 0; round < 2; ++round)  // the first round casts, the second looks up
    for (engine::Component* c : all) {
      EXPECT_EQ(engine::ComponentCast<Aimable>(c), dynamic_cast<Aimable*>(c));
      EXPECT_EQ(engine::ComponentCast<const Aimable>(c), dynamic_cast<const Aimable*>(c));
      EXPECT_EQ(engine::ComponentCast<Armour>(c), dynamic_cast<Armour*>(c));
      EXPECT_EQ(engine::ComponentCast<engine::Behaviour>(c), dynamic_cast<engine::Behaviour*>(c));
      EXPECT_EQ(engine::ComponentCast<Cannon>(c), dynamic_cast<Cannon*>(c));
    }
  EXPECT_EQ(engine::ComponentCast<Armour>(nullptr), nullptr);
  // Found through the lookups too, at the interface's own address.
  engine::GameObject* d = engine::GameObject::Create("d");
  auto* cannon = d->AddComponent<Cannon>();
  EXPECT_EQ(d->GetComponent<Aimable>(), static_cast<Aimable*>(cannon));
  EXPECT_NE(static_cast<void*>(d->GetComponent<Aimable>()), static_cast<void*>(cannon));
}

}  // namespace
