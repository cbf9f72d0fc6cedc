// GetComponent remembers its answers per object; adding or removing a component must not leave a
// stale answer behind, whether the earlier answer was a hit or a miss.

#include <gtest/gtest.h>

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

}  // namespace
