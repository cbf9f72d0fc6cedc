#include "engine/ui/UIHitTest.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UISlider.h"

namespace engine {

namespace {

bool IsControl(const Component* c) {
  const Behaviour* b = const_cast<Component*>(c)->AsBehaviour();
  return b && b->isActiveAndEnabled() &&
         (ComponentCast<const UIButton>(c) || ComponentCast<const UISlider>(c) || ComponentCast<const UIInputField>(c));
}

// The object's only T, or null when it has none or several (the caller then walks them all).
template <class T>
T* OnlyComponent(const GameObject* go, bool& several) {
  return go->GetOnlyComponent<T>(several);
}

// The object's first active and enabled control in component order, found from the remembered
// lookups when it has at most one of each kind and one of them active; `*found` tells whether
// that answer holds (else the caller walks the components).
Behaviour* OnlyActiveControl(const GameObject* go, bool* found) {
  bool several = false;
  Behaviour* kinds[] = {OnlyComponent<UIButton>(go, several), OnlyComponent<UISlider>(go, several),
                        OnlyComponent<UIInputField>(go, several)};
  Behaviour* active = nullptr;
  for (Behaviour* c : kinds) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (active) several = true;
    active = c;
  }
  *found = !several;
  return active;
}

bool IsRaycastTarget(const GameObject* go) {
  // The remembered lookups skip the casts: an object nearly always has at most one graphic and
  // one control, and only one of several is checked by walking the components.
  bool severalGraphics = false;
  if (const UIGraphic* g = OnlyComponent<const UIGraphic>(go, severalGraphics);
      g && g->raycastTarget && g->isActiveAndEnabled())
    return true;
  bool known = false;
  if (OnlyActiveControl(go, &known)) return true;
  if (!severalGraphics && known) return false;
  for (auto& c : go->components()) {
    if (c.get() == go->transform()) continue;
    if (auto* g = ComponentCast<const UIGraphic>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled())
      return true;
    if (IsControl(c.get())) return true;
  }
  return false;
}

// The first active control of the object, in component order.
Behaviour* ControlOf(const GameObject* go) {
  bool known = false;
  Behaviour* control = OnlyActiveControl(go, &known);
  if (known) return control;
  for (auto& c : go->components())
    if (IsControl(c.get())) return static_cast<Behaviour*>(c.get());
  return nullptr;
}

void Resolve(UIHit& hit, const Canvas& canvas) {
  for (Transform* t = hit.target->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (Behaviour* c = ControlOf(go)) {
      hit.control = c;
      if (auto* b = go->GetComponent<UIButton>(); b == c && b->IsInteractable()) hit.button = b;
      if (auto* s = go->GetComponent<UISlider>(); s == c && s->IsInteractable()) hit.slider = s;
      if (auto* f = go->GetComponent<UIInputField>(); f == c && f->IsInteractable()) hit.inputField = f;
      if (c != go->GetComponent<UIButton>() && c != go->GetComponent<UISlider>() &&
          c != go->GetComponent<UIInputField>()) {
        // A second control of a kind: the casts say which kind it is.
        if (auto* b = ComponentCast<UIButton>(c); b && b->IsInteractable()) hit.button = b;
        if (auto* s = ComponentCast<UISlider>(c); s && s->IsInteractable()) hit.slider = s;
        if (auto* f = ComponentCast<UIInputField>(c); f && f->IsInteractable()) hit.inputField = f;
      }
      return;
    }
    if (t == canvas.transform()) return;
  }
}

// Calls visit(object, its rect, its canvas) for every raycast target of the collected canvases,
// topmost first, until visit returns false.
template <class Visit>
void ForEachRaycastTarget(const std::vector<Canvas*>& canvases, std::vector<GameObject*>& objects, Visit&& visit) {
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    UIDrawOrder::CollectObjects(**c, objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      GameObject* go = *it;
      if (!IsRaycastTarget(go) || !CanvasGroup::AllowsRaycasts(go)) continue;
      auto* rt = go->GetComponent<RectTransform>();
      if (rt && !visit(go, *rt, **c)) return;
    }
  }
}

}  // namespace

UIHit UIHitTest::Raycast(Engine& engine, Vector2 p) {
  UIHit hit;
  thread_local std::vector<Canvas*> canvases;
  thread_local std::vector<GameObject*> objects;
  UIDrawOrder::CollectCanvases(engine, canvases);
  ForEachRaycastTarget(canvases, objects, [&](GameObject* go, RectTransform& rt, Canvas& canvas) {
    if (!rt.ContainsScreenPoint(p)) return true;
    hit.target = go;
    Resolve(hit, canvas);
    return false;
  });
  return hit;
}

UIButton* UIHitTest::ButtonAt(Engine& engine, Vector2 p) { return Raycast(engine, p).button; }

void UIHitTest::CollectPressableButtons(Engine& engine, std::vector<UIButton*>& out) {
  out.clear();
  // One walk finds every raycast target and its corners, topmost first; each button's centre is
  // then tested against that list, as a raycast there would test the objects one by one. Each
  // canvas's objects are listed once for both, and the widgets' rectangles are measured once
  // for all (a panel above ten buttons is not synced ten times).
  struct Target {
    GameObject* object;
    const Canvas* canvas;
    bool projected;
    Vector2 corners[4];
  };
  // Kept between calls (the bot asks every glance).
  thread_local std::vector<Canvas*> canvases;
  thread_local std::vector<GameObject*> objects;  // every canvas's, one canvas after another
  thread_local std::vector<size_t> starts;        // where each canvas's objects start, and the end
  thread_local std::vector<int32_t> targetAt;     // beside objects: its place in targets, or -1
  thread_local std::vector<GameObject*> scratch;
  thread_local std::vector<Target> targets;
  thread_local std::vector<const Canvas*> roots;  // beside canvases
  thread_local RectTransform::CornerWalk walk;
  UIDrawOrder::CollectCanvases(engine, canvases);
  objects.clear();
  starts.clear();
  for (Canvas* c : canvases) {
    starts.push_back(objects.size());
    UIDrawOrder::CollectObjects(*c, scratch);
    objects.insert(objects.end(), scratch.begin(), scratch.end());
  }
  starts.push_back(objects.size());
  targetAt.assign(objects.size(), -1);
  targets.clear();
  walk.Clear();
  // Every widget of a canvas's walk has that canvas's root canvas as its own.
  roots.clear();
  for (const Canvas* c : canvases) roots.push_back(c->rootCanvas());
  for (size_t ci = canvases.size(); ci-- > 0;) {
    for (size_t k = starts[ci + 1]; k-- > starts[ci];) {
      GameObject* go = objects[k];
      if (!IsRaycastTarget(go) || !CanvasGroup::AllowsRaycasts(go)) continue;
      auto* rt = go->GetComponent<RectTransform>();
      if (!rt) continue;
      targetAt[k] = static_cast<int32_t>(targets.size());
      Target& t = targets.emplace_back();
      t.object = go;
      t.canvas = canvases[ci];
      t.projected = rt->GetScreenCorners(t.corners, walk, roots[ci]);
    }
  }
  for (size_t k = 0, ci = 0; k < objects.size(); ++k) {
    while (k >= starts[ci + 1]) ++ci;
    GameObject* go = objects[k];
    auto* b = go->GetComponent<UIButton>();
    auto* rt = go->GetComponent<RectTransform>();
    if (!b || !rt || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    Vector2 q[4];
    if (targetAt[k] >= 0) {
      const Target& own = targets[static_cast<size_t>(targetAt[k])];
      if (!own.projected) continue;
      std::copy(own.corners, own.corners + 4, q);
    } else if (!rt->GetScreenCorners(q, walk, roots[ci])) {
      continue;
    }
    const Vector2 centre = (q[0] + q[2]) * 0.5f;
    for (const Target& t : targets) {
      if (!t.projected || !RectTransform::QuadContains(t.corners, centre)) continue;
      UIHit hit;
      hit.target = t.object;
      Resolve(hit, *t.canvas);
      if (hit.button == b) out.push_back(b);
      break;
    }
  }
}

}  // namespace engine
