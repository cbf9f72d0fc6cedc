#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Calls f(group) for each enabled group from `object` upwards until one ignores its parents
// or f returns false.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    const GameObject* go = t->gameObject();
    const CanvasGroup* only = go->GetComponent<CanvasGroup>();
    if (!only) continue;  // remembered: most widgets have none
    if (!go->HasSeveralComponents<CanvasGroup>()) {  // remembered too: the walk below is for several
      if (!only->enabled()) continue;
      if (!f(*only)) return;
      if (only->ignoreParentGroups) return;
      continue;
    }
    for (auto& c : go->components()) {
      auto* g = ComponentCast<const CanvasGroup>(c.get());
      if (!g || !g->enabled()) continue;
      if (!f(*g)) return;
      stop |= g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::OnAttached() { RectTransform::Ensure(gameObject()); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.f, 1.f);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
