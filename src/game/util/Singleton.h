#pragma once
// Base of the managers reached through `T::Instance()` (EventDispatcher, UnitData, AdManager, ...).
// Owns only the static handle to the instance: the first object of type T found in the scene, or
// a new object named after T when there is none (logged as "Instance New :T"). It does not keep
// the object across scene loads; a manager that must survive does so itself.

#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/util/TypeName.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* existing = instance.Get()) return existing;
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
      std::string name = TypeName(typeid(T));
      engine::GameObject* object = engine::GameObject::Create(name);
      found = object->AddComponent<T>();
      engine::Debug::Log("Instance New :{}", name);
    }
    instance = found;
    return found;
  }
  static void Reset() { instance.Reset(); }
  static bool Exists() { return static_cast<bool>(instance); }

 protected:
  Singleton() = default;

  // Reads null once the instance's object has been destroyed, so a reloaded scene finds or makes
  // a fresh one.
  static inline engine::Ref<T> instance;
};
