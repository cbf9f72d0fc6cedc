#pragma once
// The widget builders every screen of the play scene is made with, on the 1920 x 1080 reference
// canvas: where a widget sits (Place), the shared anchors and colours, and plain nodes, images,
// labels and buttons. Owns nothing; reads no content; posts and hears no events.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class UiAnimation;

namespace ScreenLayout {

// Where a widget sits: its pivot at `pos` from an anchor point of the parent (0..1 each way).
struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 pos{0.f, 0.f};
  engine::Vector2 size{100.f, 100.f};
};

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.f};
inline constexpr engine::Vector2 kTopLeft{0.f, 1.f};
inline constexpr engine::Vector2 kTopRight{1.f, 1.f};
inline constexpr engine::Vector2 kBottomRight{1.f, 0.f};

// The banner advertisement's strip along the bottom of the screen, as a share of the screen's
// height at every aspect; the banner takes every click inside it. Whatever sits on a screen's
// bottom edge is anchored just above the strip with these, so no button goes under the banner.
inline constexpr float kBannerBand = 50.f / 720.f;
inline constexpr engine::Vector2 kAboveBanner{0.5f, kBannerBand};
inline constexpr engine::Vector2 kAboveBannerLeft{0.f, kBannerBand};
inline constexpr engine::Vector2 kAboveBannerRight{1.f, kBannerBand};

inline constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.6f};
inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.27f, 1.f};
inline constexpr engine::Color kButton{0.95f, 0.66f, 0.16f, 1.f};
inline constexpr engine::Color kGreenButton{0.3f, 0.75f, 0.32f, 1.f};
inline constexpr engine::Color kBlueButton{0.26f, 0.55f, 0.9f, 1.f};
inline constexpr engine::Color kMarker{0.95f, 0.25f, 0.2f, 1.f};
inline constexpr engine::Color kGold{1.f, 0.84f, 0.2f, 1.f};
// Between-runs screens: the pages behind their items, the pet-coin tint, what is locked or owned.
inline constexpr engine::Color kPage{0.11f, 0.13f, 0.19f, 1.f};
inline constexpr engine::Color kPetCoin{0.55f, 0.85f, 0.95f, 1.f};
inline constexpr engine::Color kDimmed{0.35f, 0.35f, 0.38f, 1.f};

engine::RectTransform* Rect(engine::GameObject* go, const Place& p);
engine::GameObject* Node(engine::Transform* parent, const char* name, const Place& p);
// A full-screen object: a screen root, a shade, a flash.
engine::GameObject* Stretch(engine::Transform* parent, const char* name);
engine::UIImage* Image(engine::Transform* parent, const char* name, const Place& p, engine::Color color,
                       std::string sprite = {});
// A label that lets clicks through to what lies under it.
engine::UIText* Text(engine::Transform* parent, const char* name, const Place& p, std::string text, int fontSize = 40);
// A screen's heading: a bold label named "Title".
engine::UIText* Title(engine::Transform* parent, const Place& p, std::string text, int fontSize);
// A button with a centred label (none when `label` is empty). Its click sound removes every
// listener of the button when the button hides, so only buttons that their screen wires on each
// showing should have one.
engine::UIButton* Button(engine::Transform* parent, const char* name, const Place& p, std::string label,
                         engine::Color color = kButton, bool clickSound = true);
// The unmistakable badge on a choice paid for by watching an advertisement: a magenta tag reading
// "AD", named "iconAds", letting clicks through to the button under it.
engine::GameObject* AdBadge(engine::Transform* parent, const Place& p);
// The top row of a between-runs panel, `y` below its top edge: the bold heading, the coin and
// pet-coin balances with their icons (labels named `goldName` and `petCoinName`), and the close
// button "btnBack".
struct BalanceRow {
  engine::UIText* gold;
  engine::UIText* petCoin;
  engine::UIButton* back;
};
BalanceRow BalanceHeader(engine::Transform* panel, float y, std::string title, const char* goldName,
                         const char* petCoinName);
// A screen's root under the UI root, inactive (the view manager shows screens), optionally shaded.
engine::GameObject* ScreenRoot(engine::Transform* uiRoot, const char* name, bool shaded);
// A centred panel named "Panel" that animates in and out, shrunk to fit screens whose free
// height (the banner's strip kept clear) is less than its own.
engine::GameObject* AnimatedPanel(engine::Transform* screen, engine::Vector2 size, UiAnimation** animation);

}  // namespace ScreenLayout
