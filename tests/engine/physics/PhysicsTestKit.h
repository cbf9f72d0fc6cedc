#pragma once
// Shared fixture of the physics suites: an engine stepped one fixed step per tick, the built-in
// layer table before and after each test, and probes that write what they hear to a journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using Journal = std::vector<std::string>;

// Writes "<tag>.<Phase>(<other object's name>)" for every trigger message it receives.
struct Probe : engine::Behaviour {
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(engine::Collider*)> onEnter, onStay, onExit;

  void Note(const char* phase, engine::Collider* other) {
    journal->push_back(tag + "." + phase + "(" + other->gameObject()->name() + ")");
  }
  void OnTriggerEnter(engine::Collider* other) override {
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(engine::Collider* other) override {
    Note("Stay", other);
    if (onStay) onStay(other);
  }
  void OnTriggerExit(engine::Collider* other) override {
    Note("Exit", other);
    if (onExit) onExit(other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { engine::LayerMask::ResetToBuiltIn(); }
  ~PhysicsTest() override { engine::LayerMask::ResetToBuiltIn(); }

  // One tick is exactly one fixed step; the journal holds that step's messages, sorted.
  Journal Step() {
    journal.clear();
    engine.Tick(0.02f);
    Journal j = journal;
    std::sort(j.begin(), j.end());
    return j;
  }

  engine::GameObject* Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f,
                           bool trigger = true) {
    auto* c = Place<engine::SphereCollider>(name, position, trigger);
    c->SetRadius(radius);
    return c->gameObject();
  }

  engine::GameObject* Crate(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            bool trigger = false) {
    auto* c = Place<engine::BoxCollider>(name, position, trigger);
    c->SetSize(size);
    return c->gameObject();
  }

  // A listening object at `position` with one collider of type C.
  template <class C>
  C* Place(const std::string& name, engine::Vector3 position, bool trigger) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* c = go->AddComponent<C>();
    c->SetIsTrigger(trigger);
    Listen(go);
    return c;
  }

  Probe* Listen(engine::GameObject* go) {
    auto* p = go->AddComponent<Probe>();
    p->journal = &journal;
    p->tag = go->name();
    return p;
  }

  Journal journal;  // declared before the engine: its teardown may still send Exits
  engine::Engine engine;
};

}  // namespace physics_test
