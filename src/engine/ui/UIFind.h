#pragma once
// Finding widgets by slash path, as the bot and tests address buttons ("Hud/PauseBtn").
// Paths name children from a root transform, inactive ones included; the empty path is the
// root itself. Misses return null and log nothing: callers know what a miss means.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

// `path` below `root`.
Transform* FindUITransform(Transform* root, std::string_view path);
// `path` whose first name is a canvas's root object ("UIRoot/Hud/PauseBtn").
Transform* FindUITransform(Engine& engine, std::string_view path);
// Slash path of names from the scene root down to `t` ("UIRoot/Hud/PauseBtn").
std::string WidgetPath(const Transform* t);

template <class T>
T* FindWidget(Transform* root, std::string_view path) {
  Transform* t = FindUITransform(root, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

template <class T>
T* FindWidget(Engine& engine, std::string_view path) {
  Transform* t = FindUITransform(engine, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace engine
