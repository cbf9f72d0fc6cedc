// Widgets as a player, a bot and a front end meet them: clicks, hit testing, paths, layout,
// transparency, sliders, text entry and the tween shortcuts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFind.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace {

// An engine with one overlay canvas "UIRoot" on a 1920 × 1080 screen.
struct UIScene {
  Engine engine;
  Canvas* canvas = nullptr;

  UIScene() {
    Screen::SetResolution(1920, 1080);
    canvas = GameObject::Create("UIRoot")->AddComponent<Canvas>();
  }

  // A widget of `size` centred `offset` from the middle of its parent.
  template <class T = RectTransform>
  T* Widget(const char* name, Transform* parent, Vector2 size = {200.f, 100.f}, Vector2 offset = {0.f, 0.f}) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvas->transform());
    auto* rt = RectTransform::Ensure(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    if constexpr (std::is_same_v<T, RectTransform>)
      return rt;
    else
      return go->AddComponent<T>();
  }

  // A press and release at `p` through the pointer, one frame each, as a front end delivers them.
  void PointerClick(Vector2 p) {
    engine.System<UIEventSystem>();
    InputSystem& in = engine.System<InputSystem>();
    in.PointerDown(p);
    engine.Tick(0.02f);
    in.PointerUp(p);
    engine.Tick(0.02f);
  }

  static Vector2 Centre(Component* c) {
    Vector2 q[4];
    c->gameObject()->GetComponent<RectTransform>()->GetScreenCorners(q);
    return (q[0] + q[2]) * 0.5f;
  }
};

struct UIFixture : ::testing::Test, UIScene {};

TEST_F(UIFixture, ProgrammaticClickEqualsPointerClick) {
  struct Case {
    const char* what;
    std::function<void(UIButton*, CanvasGroup*)> change;
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](UIButton*, CanvasGroup*) {}, 1},
      {"not interactable", [](UIButton* b, CanvasGroup*) { b->interactable = false; }, 0},
      {"button disabled", [](UIButton* b, CanvasGroup*) { b->SetEnabled(false); }, 0},
      {"object inactive", [](UIButton* b, CanvasGroup*) { b->gameObject()->SetActive(false); }, 0},
      {"screen inactive", [](UIButton*, CanvasGroup* g) { g->gameObject()->SetActive(false); }, 0},
      {"group not interactable", [](UIButton*, CanvasGroup* g) { g->interactable = false; }, 0},
      {"group lets raycasts through", [](UIButton*, CanvasGroup* g) { g->blocksRaycasts = false; }, 0},
      {"disabled group has no say",
       [](UIButton*, CanvasGroup* g) {
         g->interactable = false;
         g->SetEnabled(false);
       },
       1},
  };
  for (const Case& c : cases) {
    for (bool byPointer : {false, true}) {
      UIScene f;
      auto* screen = f.Widget<CanvasGroup>("Screen", nullptr, {800.f, 600.f});
      auto* button = f.Widget<UIButton>("Ok", screen->transform());
      button->gameObject()->AddComponent<UIImage>();
      int clicks = 0;
      button->onClick.AddListener([&] { ++clicks; });
      const Vector2 at = Centre(button);
      c.change(button, screen);
      if (byPointer)
        f.PointerClick(at);
      else
        button->Click();
      EXPECT_EQ(clicks, c.clicks) << c.what << (byPointer ? " (pointer)" : " (Click)");
    }
  }
}

TEST_F(UIFixture, PointerClickNeedsPressAndReleaseOnTheSameButton) {
  auto* a = Widget<UIButton>("A", nullptr, {200.f, 100.f}, {-300.f, 0.f});
  auto* b = Widget<UIButton>("B", nullptr, {200.f, 100.f}, {300.f, 0.f});
  int clicks = 0;
  a->onClick.AddListener([&] { ++clicks; });
  b->onClick.AddListener([&] { ++clicks; });
  engine.System<UIEventSystem>();
  InputSystem& in = engine.System<InputSystem>();
  in.PointerDown(Centre(a));
  engine.Tick(0.02f);
  EXPECT_TRUE(a->isPressed);
  in.SetPointerPosition(Centre(b));
  engine.Tick(0.02f);
  EXPECT_TRUE(b->isHovered);
  EXPECT_FALSE(a->isHovered);
  in.PointerUp(Centre(b));
  engine.Tick(0.02f);
  EXPECT_EQ(clicks, 0) << "dragging off a button cancels its click";
  EXPECT_FALSE(a->isPressed);
}

TEST_F(UIFixture, HitTestPicksTheTopMostInteractableButton) {
  auto* below = Widget<UIButton>("Below", nullptr);
  auto* above = Widget<UIButton>("Above", nullptr);  // later sibling: drawn over Below
  const Vector2 p = Centre(above);
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), above);

  // A label inside the button hands the press to its button.
  auto* label = Widget<UIText>("Label", above->transform(), {50.f, 20.f});
  EXPECT_EQ(UIHitTest::Raycast(engine, p).target, label->gameObject());
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), above);

  // A non-interactable button on top swallows the press; it does not fall through.
  above->interactable = false;
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), nullptr);
  EXPECT_TRUE(UIHitTest::IsOverUI(engine, p));
  above->gameObject()->SetActive(false);
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), below);

  // A full-screen picture blocks what lies below unless it is no raycast target.
  auto* flash = Widget<UIImage>("Flash", nullptr, {1920.f, 1080.f});
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), nullptr);
  flash->raycastTarget = false;
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), below);

  // A canvas with a higher sorting order lies over this one whatever the creation order.
  auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
  popup->sortingOrder = 10;
  auto* close = Widget<UIButton>("Close", popup->transform());
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), close);
  popup->sortingOrder = -1;
  EXPECT_EQ(UIHitTest::ButtonAt(engine, p), below);

  EXPECT_EQ(UIHitTest::Raycast(engine, {5.f, 5.f}).target, nullptr);

  // What a bot may press: Above is hidden and the popup's Close lies under this canvas now.
  auto* side = Widget<UIButton>("Side", nullptr, {100.f, 100.f}, {600.f, 0.f});
  std::vector<UIButton*> pressable;
  UIHitTest::CollectPressableButtons(engine, pressable);
  EXPECT_EQ(pressable, (std::vector<UIButton*>{below, side}));
}

TEST_F(UIFixture, DrawOrderWalksCanvasesThenSiblings) {
  auto* back = Widget<UIImage>("Back", nullptr);
  auto* panel = Widget<UIImage>("Panel", nullptr);
  auto* child = Widget<UIText>("Child", panel->transform());
  auto* hidden = Widget<UIImage>("Hidden", nullptr);
  hidden->gameObject()->SetActive(false);
  auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
  top->sortingOrder = 3;
  auto* world = GameObject::Create("Bars")->AddComponent<Canvas>();
  world->renderMode = CanvasRenderMode::WorldSpace;
  std::vector<Canvas*> canvases;
  UIDrawOrder::CollectCanvases(engine, canvases);
  EXPECT_EQ(canvases, (std::vector<Canvas*>{world, canvas, top}));
  std::vector<UIGraphic*> graphics;
  UIDrawOrder::CollectGraphics(*canvas, graphics);
  EXPECT_EQ(graphics, (std::vector<UIGraphic*>{back, panel, child}));
  back->transform()->SetAsLastSibling();
  UIDrawOrder::CollectGraphics(*canvas, graphics);
  EXPECT_EQ(graphics.back(), back);
}

TEST_F(UIFixture, FindsWidgetsByPath) {
  auto* hud = Widget("Hud", nullptr);
  auto* pause = Widget<UIButton>("PauseBtn", hud->transform());
  hud->gameObject()->SetActive(false);  // screens are found while hidden too
  EXPECT_EQ(FindWidget<UIButton>(engine, "UIRoot/Hud/PauseBtn"), pause);
  EXPECT_EQ(FindWidget<UIButton>(canvas->transform(), "/Hud/PauseBtn/"), pause);
  EXPECT_EQ(FindWidget<UIButton>(engine, "UIRoot/Hud/Missing"), nullptr);
  EXPECT_EQ(FindWidget<UIButton>(engine, "Elsewhere/Hud/PauseBtn"), nullptr);
  EXPECT_EQ(FindWidget<UIImage>(engine, "UIRoot/Hud/PauseBtn"), nullptr) << "right place, wrong kind";
  EXPECT_EQ(FindWidget<Canvas>(engine, "UIRoot"), canvas);
  EXPECT_EQ(WidgetPath(pause->transform()), "UIRoot/Hud/PauseBtn");
}

TEST_F(UIFixture, EffectiveAlphaMultipliesDownTheTree) {
  auto* outer = Widget<CanvasGroup>("Outer", nullptr);
  auto* inner = Widget<CanvasGroup>("Inner", outer->transform());
  auto* image = Widget<UIImage>("Image", inner->transform());
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  image->color.a = 0.8f;
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f) << "a disabled group drops out, the outer one counts again";
  EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f);
}

TEST_F(UIFixture, AnchorsHoldWhenTheScreenChanges) {
  auto* corner = Widget("Corner", nullptr, {100.f, 50.f});
  corner->SetAnchors({1.f, 1.f}, {1.f, 1.f});
  corner->SetPivot({1.f, 1.f});
  corner->SetAnchoredPosition({-20.f, -20.f});
  auto* stretch = Widget("Stretch", nullptr, {-40.f, -40.f});
  stretch->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  auto corners = [](RectTransform* rt) {
    Vector2 q[4];
    rt->GetScreenCorners(q);
    return std::vector<Vector2>{q[0], q[2]};
  };
  EXPECT_EQ(corners(corner), (std::vector<Vector2>{{1800.f, 1010.f}, {1900.f, 1060.f}}));
  EXPECT_EQ(stretch->size(), Vector2(1880.f, 1040.f));

  Screen::SetResolution(960, 540);  // half the reference: scale factor 0.5
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(corners(corner), (std::vector<Vector2>{{900.f, 505.f}, {950.f, 530.f}}));
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-20.f, -20.f));

  Screen::SetResolution(2160, 1080);  // wider: the canvas grows, the corner follows it
  EXPECT_EQ(corners(corner).back().x, 2160.f - 20.f * canvas->scaleFactor());
  Screen::SetResolution(1920, 1080);
  engine.Tick(0.02f);  // the frame's layout pass puts every Transform where its anchors say

  // Moving the Transform moves the widget: the new place becomes its anchored position.
  corner->transform()->SetLocalPosition(corner->transform()->localPosition() + Vector3(-100.f, 0.f, 0.f));
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-120.f, -20.f));
}

TEST_F(UIFixture, ACornerWalkReadsWhatEachWidgetReadsAloneUntilCleared) {
  // A stretched panel with a moved child and a grandchild anchored to its corner: the walk
  // measures the panel once for both and must still give each its own corners.
  auto* panel = Widget("Panel", nullptr, {-200.f, -100.f});
  panel->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  auto* row = Widget("Row", panel->transform(), {300.f, 80.f}, {40.f, -60.f});
  auto* badge = Widget("Badge", row->transform(), {20.f, 20.f});
  badge->SetAnchors({1.f, 1.f}, {1.f, 1.f});
  row->transform()->SetLocalPosition(row->transform()->localPosition() + Vector3(5.f, 0.f, 0.f));
  auto cornersAlone = [](RectTransform* rt) {
    Vector2 q[4];
    rt->GetScreenCorners(q);
    return std::vector<Vector2>(q, q + 4);
  };
  RectTransform::CornerWalk walk;
  auto cornersWalked = [&walk](RectTransform* rt) {
    Vector2 q[4];
    rt->GetScreenCorners(q, walk);
    return std::vector<Vector2>(q, q + 4);
  };
  for (RectTransform* rt : {badge, row, panel}) EXPECT_EQ(cornersWalked(rt), cornersAlone(rt));

  // Resized between two reads: a cleared walk measures again.
  panel->SetSizeDelta({-400.f, -100.f});
  walk.Clear();
  for (RectTransform* rt : {badge, row, panel}) EXPECT_EQ(cornersWalked(rt), cornersAlone(rt));
  EXPECT_EQ(cornersAlone(panel)[0], Vector2(200.f, 50.f));
}

TEST_F(UIFixture, WorldSpaceCanvasesProjectThroughTheCamera) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform()->SetPosition({0.f, 0.f, -10.f});
  cam->orthographicSize = 5.f;  // 108 px per unit on 1080 lines
  auto* bars = GameObject::Create("Bar")->AddComponent<Canvas>();
  bars->renderMode = CanvasRenderMode::WorldSpace;
  auto* rt = bars->gameObject()->GetComponent<RectTransform>();
  rt->SetSizeDelta({2.f, 1.f});
  auto* fill = bars->gameObject()->AddComponent<UIButton>();
  EXPECT_EQ(UIHitTest::ButtonAt(engine, {960.f + 100.f, 540.f}), fill);
  EXPECT_EQ(UIHitTest::ButtonAt(engine, {960.f + 110.f, 540.f}), nullptr);
}

TEST(UIEventTest, ListenersPresentAtTheStartOfACallAllRun) {
  UIEvent<> onClick;
  std::vector<std::string> calls;
  onClick.AddListener([&] {
    calls.push_back("hide");
    onClick.RemoveAllListeners();  // the screen hides itself and unwires its buttons
    onClick.AddListener([&] { calls.push_back("late"); });
  });
  int sound = onClick.AddListener([&] { calls.push_back("sound"); });
  onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "sound"}));
  EXPECT_FALSE(onClick.RemoveListener(sound));
  onClick.Invoke();
  EXPECT_EQ(calls.back(), "late");
  EXPECT_EQ(onClick.AddListener(nullptr), 0);
}

TEST_F(UIFixture, SliderClampsNotifiesOnChangeAndMovesItsFill) {
  auto* slider = Widget<UISlider>("Volume", nullptr, {400.f, 40.f});
  auto* fill = Widget("Fill", slider->transform(), {0.f, 0.f});
  slider->fillRect = fill;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetRange(0.f, 10.f);
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  slider->SetValue(3.2f);  // rounds to the same value: no news
  slider->SetValue(42.f);
  EXPECT_EQ(seen, (std::vector<float>{3.f, 10.f}));
  slider->SetRange(0.f, 5.f);
  EXPECT_FLOAT_EQ(slider->value(), 5.f);
  slider->SetValueWithoutNotify(1.f);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);
  EXPECT_FLOAT_EQ(fill->size().x, 80.f);

  // Dragging three quarters along sets the value there.
  Vector2 q[4];
  slider->gameObject()->GetComponent<RectTransform>()->GetScreenCorners(q);
  slider->wholeNumbers = false;
  slider->SetValueFromScreenPoint({q[0].x + 300.f, q[0].y + 10.f});
  EXPECT_FLOAT_EQ(slider->value(), 3.75f);
}

TEST_F(UIFixture, InputFieldTakesTypedTextItsContentTypeAllows) {
  auto* field = Widget<UIInputField>("inputLevel", nullptr);
  auto* shown = Widget<UIText>("Text", field->transform());
  field->textComponent = shown;
  field->contentType = InputContentType::IntegerNumber;
  field->characterLimit = 3;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });

  PointerClick(Centre(field));
  ASSERT_TRUE(field->isFocused());
  InputSystem& in = engine.System<InputSystem>();
  in.AddText("1a-2");  // letters and a late minus are refused
  engine.Tick(0.02f);
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(shown->text, "12");
  in.TapKey(KeyCode::Backspace);
  engine.Tick(0.02f);
  in.AddText("345");  // the limit stops at three characters
  engine.Tick(0.02f);
  EXPECT_EQ(field->text(), "134");
  in.TapKey(KeyCode::Return);
  engine.Tick(0.02f);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "134");

  field->contentType = InputContentType::Standard;
  field->characterLimit = 0;
  field->SetText("Lv ");
  field->AppendText("\xC3\xA9");  // é, two bytes, one character
  EXPECT_TRUE(field->Backspace());
  EXPECT_EQ(field->text(), "Lv ");
  field->SetText("not a number");  // code may set anything; parsing is the caller's business
  EXPECT_EQ(field->text(), "not a number");
}

TEST_F(UIFixture, TweenShortcutsReachTheirEnds) {
  auto* flash = Widget<UIImage>("hitSplash", nullptr);
  flash->color = {1.f, 0.5f, 0.25f, 1.f};
  auto* bar = Widget<UIImage>("expFill", nullptr);
  bar->SetFillAmount(0.f);
  auto* panel = Widget<CanvasGroup>("Panel", nullptr);
  auto* sprite = GameObject::Create("cat")->AddComponent<SpriteRenderer>();
  auto* rt = panel->gameObject()->GetComponent<RectTransform>();
  bool faded = false;
  UITweens::Fade(flash, 0.f, 0.4f).SetEase(Ease::Linear).OnComplete([&] { faded = true; });
  UITweens::FillAmount(bar, 0.471f, 1.f);
  UITweens::Fade(sprite, 0.25f, 0.5f);
  UITweens::AnchorPos(rt, {0.f, 1000.f}, 0.6f).SetUpdate(true);
  UITweens::Fade(panel, 0.f, 0.6f).SetUpdate(true);
  engine.Tick(0.02f);
  engine.SetTimeScale(0.f);  // a modal screen freezes the game; unscaled tweens go on
  for (int i = 0; i < 35; ++i) engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(panel->alpha, 0.f);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0.f, 1000.f));
  EXPECT_FALSE(faded);
  engine.SetTimeScale(1.f);
  for (int i = 0; i < 60; ++i) engine.Tick(0.02f);
  EXPECT_TRUE(faded);
  EXPECT_EQ(flash->color, (Color{1.f, 0.5f, 0.25f, 0.f})) << "a fade keeps the colour";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.471f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);

  // The widget is the target: killing by it stops the tween where it is.
  UITweens::Fade(flash, 1.f, 1.f);
  engine.Tick(0.02f);
  EXPECT_EQ(Tweens::Kill(flash), 1);
  const float stopped = flash->color.a;
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(flash->color.a, stopped);
  EXPECT_FALSE(UITweens::Fade(static_cast<UIImage*>(nullptr), 0.f, 1.f).IsActive());
}

}  // namespace
