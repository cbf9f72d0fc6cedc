#pragma once
// Base of the screen-level managers reached through `T::Instance()` (UIManager, LoadingManager).
// Owns the static handle to the instance. Unlike Singleton, the first instance wins: a second T
// that wakes up while one is registered destroys its own object. Derived classes that override
// Awake must call AbstractSingleton<T>::Awake() first and should stop when isDuplicate() is true.

#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/util/TypeName.h"

template <class T>
class AbstractSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* existing = s_Instance.Get()) return existing;
    T* found = engine::FindObjectOfType<T>();
    if (!found) found = engine::GameObject::Create(TypeName(typeid(T)))->AddComponent<T>();
    s_Instance = found;
    return found;
  }

  void Awake() override {
    if (s_Instance && s_Instance.Get() != static_cast<T*>(this)) {
      engine::Destroy(gameObject());
      return;
    }
    s_Instance = static_cast<T*>(this);
  }

 protected:
  AbstractSingleton() = default;
  bool isDuplicate() const { return s_Instance.Get() != static_cast<const T*>(this); }

  static inline engine::Ref<T> s_Instance;
};
