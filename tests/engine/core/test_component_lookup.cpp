// GetComponent remembers its answers per object; adding or removing a component must not leave a
// stale answer behind, whether the earlier answer was a hit or a miss.

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Armour : engine::Component {};
struct Plating : Armour {};
struct Turret : engine::Behaviour {};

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

}  // namespace
