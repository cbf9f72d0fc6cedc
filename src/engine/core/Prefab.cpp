/*
 * Builds object trees from a process-wide table of named factories. The Instantiate variants all
 * go through Build, which finds the factory, runs it under the current engine, then settles the
 * root's parent, pose and active state. Its build scope stays open until Build returns, so those
 * last adjustments fall inside it too.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Created on first use, so registration from another file's static initialiser works. std::less<>
// lets find take a string_view without building a std::string.
std::map<std::string, Prefabs::Factory, std::less<>>& Registry() {
  static std::map<std::string, Prefabs::Factory, std::less<>> registry;
  return registry;
}

GameObject* Build(std::string_view name, Transform* parent, bool forceInactive, const Vector3* position,
                  const Quaternion* rotation) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Debug::LogError("prefab '{}' is not registered", name);
    return nullptr;
  }
  Engine& engine = Engine::Current();
  BuildScope scope(engine);
  GameObject* root = it->second(parent);
  if (!root) {
    Debug::LogError("prefab '{}' built nothing", name);
    return nullptr;
  }
  // Covers a factory that ignored its argument; false keeps the local values it set.
  if (root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
  // The pose is in world space and converted through the parent, so it must come after the
  // parenting.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  if (forceInactive) root->SetActive(false);
  return root;
}
}  // namespace

void Prefabs::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

bool Prefabs::Exists(std::string_view name) { return Registry().find(name) != Registry().end(); }

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
  return Build(name, parent, false, nullptr, nullptr);
}

GameObject* Prefabs::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
  return Build(name, parent, false, &position, &rotation);
}

GameObject* Prefabs::InstantiateInactive(std::string_view name, Transform* parent) {
  return Build(name, parent, true, nullptr, nullptr);
}

}  // namespace engine
