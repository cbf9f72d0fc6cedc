#pragma once
// Shows or hides an object a screen or skill holds by reference; an object already gone (or a
// field left empty in the scene) is skipped, as every screen's optional parts may be.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.Get()) go->SetActive(value);
}
