/*
 * Turns a Place into a UI object in a few layered steps. Rect writes the anchor, size and offset,
 * Node creates the object and calls Rect, and the image, label and button builders start from Node
 * and add their components. Full-screen objects go through Stretch instead, which ScreenRoot
 * builds on. Nothing is kept between calls: each builder hands back a pointer to what it made, and
 * the parent's child order is simply the order of the calls.
 */
#include "game/scenes/ScreenLayout.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/ButtonSound.h"
#include "game/scenes/FitAboveBanner.h"
#include "game/ui/shell/UiAnimation.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

namespace ScreenLayout {

// Both anchors get the same point, so the rect does not stretch with its parent and the size delta
// is the widget's whole size.
RectTransform* Rect(GameObject* go, const Place& p) {
  RectTransform* rect = RectTransform::Ensure(go);
  rect->SetAnchors(p.anchor, p.anchor);
  rect->SetSizeDelta(p.size);
  rect->SetAnchoredPosition(p.pos);
  return rect;
}

GameObject* Node(Transform* parent, const char* name, const Place& p) {
  GameObject* go = GameObject::Create(name, parent);
  Rect(go, p);
  return go;
}

GameObject* Stretch(Transform* parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rect = RectTransform::Ensure(go);
  // Anchors in opposite corners with a zero size delta make the rect match its parent at whatever
  // size the parent has.
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect->SetSizeDelta({0.f, 0.f});
  rect->SetAnchoredPosition({0.f, 0.f});
  return go;
}

engine::UIImage* Image(Transform* parent, const char* name, const Place& p, engine::Color color, std::string sprite) {
  GameObject* go = Node(parent, name, p);
  engine::UIImage* image = go->AddComponent<engine::UIImage>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

engine::UIText* Text(Transform* parent, const char* name, const Place& p, std::string text, int fontSize) {
  GameObject* go = Node(parent, name, p);
  engine::UIText* label = go->AddComponent<engine::UIText>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->raycastTarget = false;
  return label;
}

engine::UIText* Title(Transform* parent, const Place& p, std::string text, int fontSize) {
  engine::UIText* label = Text(parent, "Title", p, std::move(text), fontSize);
  label->bold = true;
  return label;
}

engine::GameObject* AdBadge(Transform* parent, const Place& p) {
  engine::UIImage* badge = Image(parent, "iconAds", p, engine::Color{0.9f, 0.3f, 0.9f, 1.f}, "icon_ad");
  badge->raycastTarget = false;
  // The letters take 60% of the tag's height, cut to a whole number: a tag 50 high gets font size
  // 30.
  engine::UIText* label =
      Text(badge->transform(), "Label", {kCentre, {0.f, 0.f}, p.size}, "AD", static_cast<int>(p.size.y * 0.6f));
  label->bold = true;
  return badge->gameObject();
}

// The offset goes unchanged into anchors on the panel's top edge, so pass a negative y to land
// inside the panel. Both balances read "0" until the caller fills the returned labels.
BalanceRow BalanceHeader(Transform* panel, float y, std::string title, const char* goldName,
                         const char* petCoinName) {
  Title(panel, {kTop, {0.f, y}, {600.f, 80.f}}, std::move(title), 64);
  Image(panel, "goldIcon", {kTopLeft, {60.f, y}, {56.f, 56.f}}, kGold, "icon_coin");
  engine::UIText* gold = Text(panel, goldName, {kTopLeft, {200.f, y}, {220.f, 70.f}}, "0");
  Image(panel, "petCoinIcon", {kTopLeft, {360.f, y}, {56.f, 56.f}}, kPetCoin, "icon_coin_cat");
  engine::UIText* petCoin = Text(panel, petCoinName, {kTopLeft, {500.f, y}, {220.f, 70.f}}, "0");
  engine::UIButton* back = Button(panel, "btnBack", {kTopRight, {-60.f, y}, {90.f, 90.f}}, "X", kMarker);
  return {gold, petCoin, back};
}

// The button's own image is its plain plate; a caller wanting a picture sets the sprite on it
// afterwards. An empty label creates no child at all, so the caller's first child is then child 0.
engine::UIButton* Button(Transform* parent, const char* name, const Place& p, std::string label, engine::Color color,
                         bool clickSound) {
  GameObject* go = Node(parent, name, p);
  go->AddComponent<engine::UIImage>()->color = color;
  engine::UIButton* button = go->AddComponent<engine::UIButton>();
  if (clickSound) go->AddComponent<ButtonSound>();
  if (!label.empty()) Text(go->transform(), "Label", {kCentre, {0.f, 0.f}, p.size}, std::move(label), 36);
  return button;
}

GameObject* ScreenRoot(Transform* uiRoot, const char* name, bool shaded) {
  GameObject* go = Stretch(uiRoot, name);
  go->SetActive(false);  // the view manager shows screens; nothing runs before that
  if (shaded) go->AddComponent<engine::UIImage>()->color = kShade;
  return go;
}

// The animation component comes back through the pointer, which is written without a check and so
// must not be null.
GameObject* AnimatedPanel(Transform* screen, engine::Vector2 size, UiAnimation** animation) {
  GameObject* panel = Node(screen, "Panel", {kCentre, {0.f, 0.f}, size});
  panel->AddComponent<engine::UIImage>()->color = kPanel;
  panel->AddComponent<engine::CanvasGroup>();
  *animation = panel->AddComponent<UiAnimation>();
  panel->AddComponent<FitAboveBanner>();
  return panel;
}

}  // namespace ScreenLayout
