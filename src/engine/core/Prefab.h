#pragma once
// Prefabs: named factories that build an object tree. Instantiating runs the factory inside a
// build scope, so every behaviour of the new tree is configured before its Awake.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class Prefabs {
 public:
  // The factory creates and returns the root (parented under `parent` when given). A prefab
  // whose root the factory leaves inactive instantiates inactive.
  using Factory = std::function<GameObject*(Transform* parent)>;

  // Process-wide; registering a name again replaces its factory.
  static void Register(std::string name, Factory factory);
  static bool Exists(std::string_view name);

  // Null, with an error logged, when the name is unknown.
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // Same, with the root forced inactive until the caller activates it (pools use this).
  static GameObject* InstantiateInactive(std::string_view name, Transform* parent = nullptr);
};

}  // namespace engine
