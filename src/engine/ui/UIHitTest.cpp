#include "engine/ui/UIHitTest.h"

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
         (dynamic_cast<const UIButton*>(c) || dynamic_cast<const UISlider*>(c) || dynamic_cast<const UIInputField*>(c));
}

bool IsRaycastTarget(const GameObject* go) {
  // The remembered lookups skip the casts on objects with neither a graphic nor a control, and
  // on the kinds an object does not have.
  const bool graphics = go->GetComponent<UIGraphic>();
  const bool controls = go->GetComponent<UIButton>() || go->GetComponent<UISlider>() || go->GetComponent<UIInputField>();
  if (!graphics && !controls) return false;
  for (auto& c : go->components()) {
    if (c.get() == go->transform()) continue;
    if (graphics)
      if (auto* g = dynamic_cast<const UIGraphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled())
        return true;
    if (controls && IsControl(c.get())) return true;
  }
  return false;
}

void Resolve(UIHit& hit, const Canvas& canvas) {
  for (Transform* t = hit.target->transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      if (!IsControl(c.get())) continue;
      hit.control = static_cast<Behaviour*>(c.get());
      if (auto* b = dynamic_cast<UIButton*>(c.get()); b && b->IsInteractable()) hit.button = b;
      if (auto* s = dynamic_cast<UISlider*>(c.get()); s && s->IsInteractable()) hit.slider = s;
      if (auto* f = dynamic_cast<UIInputField*>(c.get()); f && f->IsInteractable()) hit.inputField = f;
      return;
    }
    if (t == canvas.transform()) return;
  }
}

}  // namespace

UIHit UIHitTest::Raycast(Engine& engine, Vector2 p) {
  UIHit hit;
  thread_local std::vector<Canvas*> canvases;
  thread_local std::vector<GameObject*> objects;
  UIDrawOrder::CollectCanvases(engine, canvases);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    UIDrawOrder::CollectObjects(**c, objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      GameObject* go = *it;
      if (!IsRaycastTarget(go) || !CanvasGroup::AllowsRaycasts(go)) continue;
      auto* rt = go->GetComponent<RectTransform>();
      if (!rt || !rt->ContainsScreenPoint(p)) continue;
      hit.target = go;
      Resolve(hit, **c);
      return hit;
    }
  }
  return hit;
}

UIButton* UIHitTest::ButtonAt(Engine& engine, Vector2 p) { return Raycast(engine, p).button; }

void UIHitTest::CollectPressableButtons(Engine& engine, std::vector<UIButton*>& out) {
  out.clear();
  // One walk finds every raycast target and its corners, topmost first; each button's centre is
  // then tested against that list, as a raycast there would test the objects one by one.
  struct Target {
    GameObject* object;
    const Canvas* canvas;
    bool projected;
    Vector2 corners[4];
  };
  // Kept between calls (the bot asks every glance).
  thread_local std::vector<Canvas*> canvases;
  thread_local std::vector<GameObject*> objects;
  thread_local std::vector<Target> targets;
  UIDrawOrder::CollectCanvases(engine, canvases);
  targets.clear();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    UIDrawOrder::CollectObjects(**c, objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      GameObject* go = *it;
      if (!IsRaycastTarget(go) || !CanvasGroup::AllowsRaycasts(go)) continue;
      auto* rt = go->GetComponent<RectTransform>();
      if (!rt) continue;
      Target& t = targets.emplace_back();
      t.object = go;
      t.canvas = *c;
      t.projected = rt->GetScreenCorners(t.corners);
    }
  }
  for (Canvas* c : canvases) {
    UIDrawOrder::CollectObjects(*c, objects);
    for (GameObject* go : objects) {
      auto* b = go->GetComponent<UIButton>();
      auto* rt = go->GetComponent<RectTransform>();
      Vector2 q[4];
      if (!b || !rt || !b->isActiveAndEnabled() || !b->IsInteractable() || !rt->GetScreenCorners(q)) continue;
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
}

}  // namespace engine
