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
