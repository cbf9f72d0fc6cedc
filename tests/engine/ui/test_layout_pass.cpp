// The frame's layout pass alone (no query in between) must leave every Transform where its
// anchors say, at every depth, including under a plain rectangle that is not a widget's canvas.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

RectTransform* Child(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                     Vector2 offset) {
  auto* rt = RectTransform::Ensure(GameObject::Create(name, parent));
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(sizeDelta);
  rt->SetAnchoredPosition(offset);
  return rt;
}

TEST(UILayoutPass, NestedAnchorsFollowAScreenResize) {
  Engine engine;
  Screen::SetResolution(1920, 1080);
  auto* canvas = GameObject::Create("UIRoot")->AddComponent<Canvas>();
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  // A stretched panel, a stretched inset inside it, and a badge pinned to the inset's top right.
  auto* panel = Child("Panel", canvas->transform(), {0.f, 0.f}, {1.f, 1.f}, {-100.f, -100.f}, {0.f, 0.f});
  auto* inset = Child("Inset", panel->transform(), {0.f, 0.f}, {1.f, 1.f}, {-20.f, -20.f}, {0.f, 0.f});
  auto* badge = Child("Badge", inset->transform(), {1.f, 1.f}, {1.f, 1.f}, {10.f, 10.f}, {-5.f, -5.f});
  engine.Tick(0.02f);

  Screen::SetResolution(1000, 500);
  engine.Tick(0.02f);
  // Inset is 1000-100-20 by 500-100-20; its top right is half that from its centre.
  EXPECT_EQ(Vector2(badge->transform()->localPosition()), Vector2(440.f - 5.f, 190.f - 5.f));
  EXPECT_EQ(Vector2(inset->transform()->localPosition()), Vector2(0.f, 0.f));
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-5.f, -5.f));
}

// The pass skips trees where nothing changed, so each kind of change must bring its tree back
// into the pass: the badge pinned to the inset's top right follows with no query in between.
TEST(UILayoutPass, EveryKindOfChangeLaysTheTreeOutAgain) {
  struct Tree {
    Canvas* canvas;
    RectTransform* panel;
    RectTransform* inset;
    RectTransform* badge;
  };
  struct Change {
    const char* what;
    void (*apply)(Tree&);
    Vector2 badge;
  };
  // Unchanged, the badge sits at (440 - 5, 190 - 5) on a 1000 x 500 screen.
  const Change changes[] = {
      {"screen size", [](Tree&) { Screen::SetResolution(800, 500); }, {335.f, 185.f}},
      {"canvas scale", [](Tree& t) { t.canvas->constantScaleFactor = 2.f; }, {185.f, 60.f}},
      {"inset size", [](Tree& t) { t.inset->SetSizeDelta({-120.f, -20.f}); }, {385.f, 185.f}},
      {"inset anchors", [](Tree& t) { t.inset->SetAnchors({0.f, 0.f}, {0.5f, 1.f}); }, {215.f - 5.f, 185.f}},
      {"panel shown again after a resize while hidden",
       [](Tree& t) {
         t.panel->gameObject()->SetActive(false);
         Engine::Current().Tick(0.02f);
         Screen::SetResolution(800, 500);
         Engine::Current().Tick(0.02f);
         t.panel->gameObject()->SetActive(true);
       },
       {335.f, 185.f}},
      {"inset moved to another canvas",
       [](Tree& t) {
         auto* other = GameObject::Create("Other")->AddComponent<Canvas>();
         other->scaleMode = CanvasScaleMode::ConstantPixelSize;
         t.inset->transform()->SetParent(other->transform(), false);
       },
       {485.f, 235.f}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Engine engine;
    Screen::SetResolution(1000, 500);
    Tree t;
    t.canvas = GameObject::Create("UIRoot")->AddComponent<Canvas>();
    t.canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    t.panel = Child("Panel", t.canvas->transform(), {0.f, 0.f}, {1.f, 1.f}, {-100.f, -100.f}, {0.f, 0.f});
    t.inset = Child("Inset", t.panel->transform(), {0.f, 0.f}, {1.f, 1.f}, {-20.f, -20.f}, {0.f, 0.f});
    t.badge = Child("Badge", t.inset->transform(), {1.f, 1.f}, {1.f, 1.f}, {10.f, 10.f}, {-5.f, -5.f});
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    ASSERT_EQ(Vector2(t.badge->transform()->localPosition()), Vector2(435.f, 185.f));
    change.apply(t);
    engine.Tick(0.02f);
    EXPECT_EQ(Vector2(t.badge->transform()->localPosition()), change.badge);
  }
  Screen::SetResolution(1920, 1080);
}

TEST(UILayoutPass, RootCanvasUnderAPlainRectangleTakesItsRectangle) {
  Engine engine;
  auto* holder = RectTransform::Ensure(GameObject::Create("Holder"));
  holder->SetSizeDelta({400.f, 200.f});
  auto* go = GameObject::Create("Board", holder->transform());
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  auto* board = RectTransform::Ensure(go);
  board->SetAnchors({1.f, 1.f}, {1.f, 1.f});
  board->SetSizeDelta({40.f, 20.f});
  board->SetAnchoredPosition({0.f, 0.f});
  engine.Tick(0.02f);

  holder->SetSizeDelta({800.f, 400.f});
  engine.Tick(0.02f);
  EXPECT_EQ(Vector2(board->transform()->localPosition()), Vector2(400.f, 200.f));
}

}  // namespace
