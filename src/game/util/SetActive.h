#pragma once
// Small helpers for the objects a screen or skill holds by reference: an object already gone (or
// a field left empty in the scene) is skipped, as every screen's optional parts may be.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

// The button on that object, or null.
inline engine::UIButton* ButtonOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::UIButton>() : nullptr;
}
