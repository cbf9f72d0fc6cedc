/*
 * Turns slash paths into transforms and transforms back into paths. The search by engine matches
 * the first name against the root object of each registered canvas, then leaves the rest to the
 * search by root.
 */
#include "engine/ui/UIFind.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {
std::string_view Trim(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return path;
}
}  // namespace

Transform* FindUITransform(Transform* root, std::string_view path) {
  if (!root) return nullptr;
  path = Trim(path);
  return path.empty() ? root : root->Find(path);
}

Transform* FindUITransform(Engine& engine, std::string_view path) {
  path = Trim(path);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // "UIRoot/Hud" splits into "UIRoot" and "Hud"; a lone "UIRoot" leaves rest empty, which yields
  // the root itself.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  UIRegistry* reg = engine.FindSystem<UIRegistry>();
  if (!reg) return nullptr;
  for (Canvas* c : reg->canvases()) {
    Transform* top = c->transform()->root();
    if (top->gameObject()->isBeingDestroyed() || top->gameObject()->name() != first) continue;
    // A miss here moves on to the next canvas, since several roots may share a name.
    if (Transform* t = FindUITransform(top, rest)) return t;
  }
  return nullptr;
}

std::string WidgetPath(const Transform* t) {
  std::vector<const Transform*> chain;
  // Gathered from t upwards, so the names are joined in reverse; a null t gives an empty path.
  for (; t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->gameObject()->name();
  }
  return path;
}

}  // namespace engine
