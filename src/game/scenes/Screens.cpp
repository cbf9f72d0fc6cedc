/*
 * Builds the screens, popups and overlays of the play scene in code, under one UI root.
 * BuildScreens is the way in: it calls one builder per screen, and each builder makes a root
 * object, puts the screen's menu component on it, creates the widgets and stores them in that
 * component's fields. The constexpr layout structs hold most of the positions, in units of the
 * 1920 x 1080 canvas. Apart from the notice overlay's close button and the developer panel, the
 * buttons made here get no click action here. Creation order matters throughout, because later
 * children are drawn over earlier ones, and at the end the view manager receives the objects it
 * controls.
 */
#include "game/scenes/Screens.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/audio/ButtonSound.h"
#include "game/combat/abilities/BoosterReceived.h"
#include "game/scenes/AbilityScreens.h"
#include "game/scenes/DailyRewardScreen.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/UpgradeScreen.h"
#include "game/ui/progression/NoticeIconDailyRw.h"
#include "game/ui/progression/NoticeIconUpgrade.h"
#include "game/ui/progression/PopUpTryItem.h"
#include "game/ui/progression/ProgessMenu.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PauseShortcut.h"
#include "game/ui/shell/PopUpNotice.h"
#include "game/ui/shell/PopUpNoticeNew.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/ui/shell/StarBtn.h"
#include "game/ui/shell/TutorialStartMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/UiAnimation.h"
#include "game/ui/shell/WinMenu.h"
#include "game/util/ToolGame.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::UIButton;
using engine::UIImage;
using engine::UIText;
using engine::Vector2;
using ScreenLayout::AdBadge;
using ScreenLayout::AnimatedPanel;
using ScreenLayout::Button;
using ScreenLayout::Image;
using ScreenLayout::kAboveBanner;
using ScreenLayout::kAboveBannerRight;
using ScreenLayout::kBlueButton;
using ScreenLayout::kBottom;
using ScreenLayout::kButton;
using ScreenLayout::kCentre;
using ScreenLayout::kGold;
using ScreenLayout::kGreenButton;
using ScreenLayout::kMarker;
using ScreenLayout::kPanel;
using ScreenLayout::kShade;
using ScreenLayout::kTop;
using ScreenLayout::kTopLeft;
using ScreenLayout::kTopRight;
using ScreenLayout::Node;
using ScreenLayout::Place;
using ScreenLayout::ScreenRoot;
using ScreenLayout::Stretch;
using ScreenLayout::Text;

namespace {

// The gold-mode button: child 0 the "opened before" marker, child 2 the "new" marker.
GameObject* Mode2Button(Transform* parent, const Place& p) {
  // Assembled by hand because the child order is part of the contract. The general button builder
  // would create its label first, as child 0, and push the markers out of place. Here the label
  // goes between them as child 1; keep these three in this order and add further children after
  // them.
  GameObject* go = Node(parent, "btnMode2", p);
  go->AddComponent<UIImage>()->color = kGold;
  go->AddComponent<UIButton>();
  go->AddComponent<ButtonSound>();
  Image(go->transform(), "Opened", {kTopRight, {-20.f, -20.f}, {36.f, 36.f}}, kGreenButton, "icon_check");
  Text(go->transform(), "Label", {kCentre, {0.f, 0.f}, p.size}, "Gold Mode", 36);
  Image(go->transform(), "New", {kTopRight, {-20.f, -20.f}, {36.f, 36.f}}, kMarker, "icon_new");
  return go;
}

// ---- home ----
void BuildMainMenu(Transform* uiRoot) {
  // The top row is packed by hand from the left edge: coin icon 30 to 90, gold label 100 to 340,
  // the "+" button 340 to 390, pet-coin icon 390 to 450, pet-coin label 460 to 700. Widening one
  // of them means moving those to its right.
  struct {
    Place goldIcon{kTopLeft, {60.f, -60.f}, {60.f, 60.f}};
    Place gold{kTopLeft, {220.f, -60.f}, {240.f, 80.f}};
    Place item{kTopLeft, {365.f, -60.f}, {50.f, 50.f}};
    Place petCoinIcon{kTopLeft, {420.f, -60.f}, {60.f, 60.f}};
    Place petCoin{kTopLeft, {580.f, -60.f}, {240.f, 80.f}};
    Place level{kTop, {0.f, -160.f}, {800.f, 100.f}};
    Place play{kAboveBanner, {0.f, 130.f}, {420.f, 150.f}};
    Place setting{kTopRight, {-80.f, -60.f}, {110.f, 110.f}};
    Place shop{kTopRight, {-220.f, -60.f}, {140.f, 110.f}};
    Place skin{{0.f, 0.5f}, {130.f, 120.f}, {200.f, 110.f}};
    Place upgrade{{0.f, 0.5f}, {130.f, -20.f}, {200.f, 110.f}};
    Place tutorial{{0.f, 0.5f}, {260.f, -20.f}, {80.f, 80.f}};
    Place daily{{0.f, 0.5f}, {130.f, -160.f}, {200.f, 110.f}};
    Place mode2{{1.f, 0.5f}, {-160.f, -20.f}, {240.f, 120.f}};
    Place dot{kTopRight, {-12.f, -12.f}, {30.f, 30.f}};
    Place quit{kAboveBannerRight, {-130.f, 70.f}, {180.f, 90.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "MainMenu", false);
  Transform* t = root->transform();
  // The menu component goes on before its widgets exist. That works because the root is already
  // inactive, so the fields below are filled before the menu first runs. The other screen builders
  // lean on the same order.
  MainMenu* menu = root->AddComponent<MainMenu>();
  Image(t, "goldIcon", L.goldIcon, kGold, "icon_coin");
  menu->gold = Text(t, "gold", L.gold, "0");
  menu->itemBtn = Button(t, "btnItem", L.item, "+", kGreenButton);
  Image(t, "petCoinIcon", L.petCoinIcon, kGreenButton, "icon_coin_cat");
  menu->petCoin = Text(t, "petCoin", L.petCoin, "0");
  menu->currentLevel = Text(t, "currentLevel", L.level, "Dungeon 1", 64);
  menu->PlayBtn = Button(t, "btnPlay", L.play, "Play", kGreenButton);
  menu->SettingBtn = Button(t, "btnSetting", L.setting, "", kBlueButton);
  // With an empty label the button has no text child, so the gear is set on the button's own
  // image, where the blue button colour tints it.
  menu->SettingBtn->gameObject()->GetComponent<engine::UIImage>()->sprite = "icon_settings";
  menu->shopBtn = Button(t, "btnShop", L.shop, "Shop");
  menu->skinBtn = Button(t, "btnSkin", L.skin, "Skin");
  menu->upgradeBtn = Button(t, "btnUpgrade", L.upgrade, "Upgrade");
  // The notice component sits on the button and its dot is a child of the button, so the two move
  // and hide together. The daily button further down is set up the same way.
  NoticeIconUpgrade* upgradeDot = menu->upgradeBtn->gameObject()->AddComponent<NoticeIconUpgrade>();
  upgradeDot->noticeIcon = Image(menu->upgradeBtn->transform(), "noti", L.dot, kMarker, "icon_notice")->gameObject();
  // The upgrade button covers 30 to 230 from the left edge and the hand 220 to 300 at the same
  // height, so the hand just touches the button's right side. Move the two places together.
  menu->tutorialPanel = Image(t, "tutorialPanel", L.tutorial, engine::Colors::white, "ui/hand")->gameObject();
  menu->tutorialPanel->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});  // points left, at the upgrade button
  menu->dailyBtn = Button(t, "btnDaily", L.daily, "Daily");
  NoticeIconDailyRw* dailyDot = menu->dailyBtn->gameObject()->AddComponent<NoticeIconDailyRw>();
  dailyDot->noti = Image(menu->dailyBtn->transform(), "noti", L.dot, kMarker, "icon_notice")->gameObject();
  menu->btnMode2 = Mode2Button(t, L.mode2);
  menu->btnQuit = Button(t, "btnQuit", L.quit, "Quit", kMarker);
}

// ---- end of level ----
struct EndLevelLayout {
  // Shared by the victory and defeat screens. Places anchored to the centre or top belong to the
  // panel or the bar, while those anchored above the banner belong to the screen itself, so the
  // bottom row keeps clear of the banner whatever the panel does.
  Place panel{kCentre, {0.f, 40.f}, {1000.f, 760.f}};
  Place title{kTop, {0.f, -80.f}, {800.f, 110.f}};
  Place goldIcon{kCentre, {-150.f, 170.f}, {72.f, 72.f}};
  Place gold{kCentre, {30.f, 170.f}, {300.f, 100.f}};
  Place bar{kCentre, {0.f, 30.f}, {600.f, 60.f}};
  Place arrow{kCentre, {0.f, 50.f}, {30.f, 50.f}};
  Place claim{kCentre, {0.f, -100.f}, {420.f, 120.f}};
  Place hand{kCentre, {180.f, -130.f}, {80.f, 80.f}};
  Place goldFx{kCentre, {0.f, 170.f}, {240.f, 240.f}};
  Place home{kAboveBanner, {-300.f, 80.f}, {220.f, 110.f}};
  Place main{kAboveBanner, {0.f, 80.f}, {300.f, 120.f}};
  Place upgrade{kAboveBanner, {300.f, 80.f}, {220.f, 110.f}};
  Place mode2{kAboveBannerRight, {-200.f, 80.f}, {260.f, 110.f}};
  // The arrow's sweep and the multiplier zones, in the bar's local units.
  float minArrow = -300.f, maxArrow = 300.f, x5D = 60.f, x3D = 160.f, x2D = 260.f, speed = 420.f;
};

// Fills the fields that both end screens inherit. The main button is the exception: its field
// lives in the derived menu under a different name, so it goes back through mainButton, which must
// not be null.
void BuildEndLevel(EndLevelMenu* menu, Transform* screen, const char* title, const char* mainName,
                   const char* mainLabel, UIButton** mainButton) {
  constexpr EndLevelLayout L;
  GameObject* panel = Image(screen, "Panel", L.panel, kPanel)->gameObject();
  Transform* p = panel->transform();
  Title(p, L.title, title, 80);
  Image(p, "goldIcon", L.goldIcon, kGold, "icon_coin");
  menu->gold = Text(p, "gold", L.gold, "x 0", 64);
  UIImage* bar = Image(p, "Bar", L.bar, {0.3f, 0.3f, 0.3f, 1.f}, "bonus_bar");
  // Zones drawn widest first so the centre one lies on top, each marked with what it multiplies
  // the level's gold by where it shows.
  Transform* b = bar->transform();
  // The x5D, x3D and x2D figures are half-widths measured from the bar's centre, so each zone is
  // twice its figure: 520, 320 and 120 wide on a bar of 600. Drawn in any other order, a wider
  // zone would hide a narrower one.
  Image(b, "x1", {kCentre, {0.f, 0.f}, {2.f * L.x2D, 60.f}}, {0.45f, 0.6f, 0.9f, 1.f});
  Image(b, "x2", {kCentre, {0.f, 0.f}, {2.f * L.x3D, 60.f}}, {0.4f, 0.8f, 0.4f, 1.f});
  Image(b, "x4", {kCentre, {0.f, 0.f}, {2.f * L.x5D, 60.f}}, kGold);
  // These ranges are what stays visible after the overlap, not the full zones. The x2 zone reaches
  // 160 from the centre, but its inner 60 lies under x4, so its label belongs between 60 and 160.
  const struct {
    const char* text;
    float from, to;  // the zone's visible half, right of the centre
  } zones[] = {{"x1", L.x3D, L.x2D}, {"x2", L.x5D, L.x3D}, {"x4", -L.x5D, L.x5D}};
  for (const auto& zone : zones) {
    // For x2 this gives a middle of 110 and a width of 100, so labels go at 110 and -110; for x1
    // they go at 210 and -210. The x4 range runs from -60 to 60, so its middle is 0 and a mirrored
    // copy would land on the first.
    const float mid = (zone.from + zone.to) * 0.5f, width = zone.to - zone.from;
    for (float side : {1.f, -1.f}) {
      if (side < 0.f && zone.from < 0.f) break;  // the centre zone is one piece
      UIText* label = Text(b, "zoneLabel", {kCentre, {side * mid, 0.f}, {width, 60.f}}, zone.text, 30);
      label->bold = true;
      label->color = engine::Color{0.1f, 0.12f, 0.2f, 1.f};
    }
  }
  // Created after the zones and their labels so that it is drawn over them. As a child of the bar
  // it moves in the same units as the zone limits, so the two can be compared directly.
  UIImage* arrow = Image(bar->transform(), "Arrow", L.arrow, Color{1.f, 1.f, 1.f, 1.f}, "arrow");
  menu->arrow = arrow->rectTransform();
  // The menu gets its limits from the same layout that sized the drawn zones, which keeps picture
  // and payout in step. Change a limit in the layout, never here alone. The sweep of -300 to 300
  // is exactly the bar's width.
  menu->min_dist_arrow = L.minArrow;
  menu->max_dist_arrow = L.maxArrow;
  menu->x5D = L.x5D;
  menu->x3D = L.x3D;
  menu->x2D = L.x2D;
  menu->speed_arrow = L.speed;
  menu->claimGoldAds = Button(p, "btnClaim", L.claim, "Claim", kGreenButton);
  // The badge is a child of the button, so it hides with it. Centred 20 in from the right on the
  // top edge, it stands out 22 to the right and 25 above, leaving the label readable.
  AdBadge(menu->claimGoldAds->transform(), {kTopRight, {-20.f, 0.f}, {84.f, 50.f}});
  menu->hand = Image(p, "hand", L.hand, engine::Colors::white, "ui/hand")->gameObject();
  menu->goldFx = Image(p, "goldFx", L.goldFx, {1.f, 0.84f, 0.2f, 0.5f}, "fx_gold")->gameObject();
  // From here on the parent is the screen and not the panel, because these places are measured
  // from the screen's bottom edge.
  menu->HomeBtn = Button(screen, "btnHome", L.home, "Home", kBlueButton);
  *mainButton = Button(screen, mainName, L.main, mainLabel, kGreenButton);
  menu->btnUpgrade = Button(screen, "btnUpgrade", L.upgrade, "Upgrade");
  menu->btnMode2 = Mode2Button(screen, L.mode2);
}

void BuildWinMenu(Transform* uiRoot) {
  GameObject* root = ScreenRoot(uiRoot, "WinMenu", true);
  WinMenu* menu = root->AddComponent<WinMenu>();
  // BuildEndLevel knows only the shared base menu, so the button is caught in a local and then
  // stored in the field that only this menu has.
  UIButton* next = nullptr;
  BuildEndLevel(menu, root->transform(), "Victory", "btnNext", "Next", &next);
  menu->NextBtn = next;
}

// The same screen as victory but for the title, the main button and the field that button goes
// into.
void BuildLoseMenu(Transform* uiRoot) {
  GameObject* root = ScreenRoot(uiRoot, "LoseMenu", true);
  LoseMenu* menu = root->AddComponent<LoseMenu>();
  UIButton* replay = nullptr;
  BuildEndLevel(menu, root->transform(), "Defeat", "btnReplay", "Replay", &replay);
  menu->replayBtn = replay;
}

void BuildRevivalMenu(Transform* uiRoot) {
  struct {
    Place title{kCentre, {0.f, 280.f}, {800.f, 100.f}};
    Place ring{kCentre, {0.f, 40.f}, {300.f, 300.f}};
    Place time{kCentre, {0.f, 40.f}, {200.f, 160.f}};
    Place revive{kCentre, {0.f, -210.f}, {420.f, 130.f}};
    Place noThanks{kCentre, {0.f, -335.f}, {300.f, 80.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "RevivalMenu", true);
  Transform* t = root->transform();
  RevivalMenu* menu = root->AddComponent<RevivalMenu>();
  Title(t, L.title, "Revive?", 72);
  // The countdown: a clock ring that empties round, over a faint copy of itself.
  Image(t, "imgFillBack", L.ring, {1.f, 1.f, 1.f, 0.25f}, "ui/ring")->raycastTarget = false;
  // Uses the same place as the faint ring and is created after it, so as the fill shrinks the
  // faint ring shows through where the colour has gone. The image must be of the filled, radial
  // kind for its amount to cut it round like a clock.
  UIImage* fill = Image(t, "imgFill", L.ring, kGreenButton, "ui/ring");
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  menu->imgFill = fill;
  // Created after both rings and placed at their centre, so the number is drawn over them. The
  // "10" is only the text the label starts with.
  menu->timeTxt = Text(t, "timeTxt", L.time, "10", 120);
  menu->btnRevival = Button(t, "btnRevival", L.revive, "Revive", kGreenButton);
  // The revival is paid by watching an advertisement.
  AdBadge(menu->btnRevival->transform(), {kTopRight, {-20.f, 0.f}, {84.f, 50.f}});
  menu->btnNoThanks = Button(t, "btnNoThanks", L.noThanks, "No thanks", kBlueButton);
}

// ---- pause and settings ----
struct SwitchRow {
  // Both pictures are created active on the same spot, with off drawn over on, so whoever holds
  // the row must hide one of them for the switch to read correctly.
  UIButton* button;
  GameObject* on;
  GameObject* off;
};

SwitchRow Switch(Transform* panel, const char* name, const char* label, const char* icon, const Place& p) {
  // The button is the switch's picture on the panel, with no plate of its own.
  UIButton* button = Button(panel, name, p, "", kPanel);
  // The label and icon are children of the button but lie outside it, measured from its left edge.
  // For a button at x 120 and 160 wide that edge is at 40, so the label spans -250 to 10 and the
  // icon -325 to -255 from the panel's centre, well inside a panel 900 wide.
  Text(button->transform(), "Label", {{0.f, 0.5f}, {-160.f, 0.f}, {260.f, 80.f}}, label, 36);
  Image(button->transform(), "Icon", {{0.f, 0.5f}, {-330.f, 0.f}, {70.f, 70.f}}, engine::Colors::white, icon)
      ->raycastTarget = false;
  GameObject* on =
      Image(button->transform(), "On", {kCentre, {0.f, 0.f}, p.size}, kGreenButton, "switch_on")->gameObject();
  GameObject* off =
      Image(button->transform(), "Off", {kCentre, {0.f, 0.f}, p.size}, {0.5f, 0.5f, 0.5f, 1.f}, "switch_off")
          ->gameObject();
  return {button, on, off};
}

// Serves both the pause and the settings screen. The home, upgrade, boosters and tryItem places
// are used by the pause screen alone. Only the size of the panel place counts, since an animated
// panel is centred by its builder.
struct SettingsLayout {
  Place panel{kCentre, {0.f, 0.f}, {900.f, 760.f}};
  Place title{kTop, {0.f, -70.f}, {700.f, 100.f}};
  Place sound{kTop, {120.f, -200.f}, {160.f, 90.f}};
  Place bgm{kTop, {120.f, -310.f}, {160.f, 90.f}};
  Place vibration{kTop, {120.f, -420.f}, {160.f, 90.f}};
  Place back{kTopRight, {-60.f, -60.f}, {90.f, 90.f}};
  Place rate{kBottom, {0.f, 80.f}, {300.f, 100.f}};
  Place home{kBottom, {-260.f, 80.f}, {200.f, 100.f}};
  Place upgrade{kBottom, {260.f, 80.f}, {200.f, 100.f}};
  Place boosters{kBottom, {0.f, 200.f}, {800.f, 100.f}};
  Place tryItem{kTopLeft, {150.f, -60.f}, {220.f, 90.f}};
};

// Fills the part of the view that the pause and settings menus have in common, through their
// shared base type. The panel is returned so that a caller can hang more widgets on it, as the
// pause screen does.
GameObject* BuildSettingsPanel(SoundSettingsView* view, Transform* screen, const char* title) {
  constexpr SettingsLayout L;
  UiAnimation* animation = nullptr;
  GameObject* panel = AnimatedPanel(screen, L.panel.size, &animation);
  Transform* p = panel->transform();
  Title(p, L.title, title, 72);
  // The three rows are 110 apart and 90 high, which leaves 20 between them. Another row at the
  // same pitch would be centred 530 below the panel's top.
  SwitchRow sound = Switch(p, "btnSound", "Sound", "icon_sound", L.sound);
  SwitchRow bgm = Switch(p, "btnBgm", "Music", "icon_music", L.bgm);
  SwitchRow vibration = Switch(p, "btnVibration", "Vibration", "icon_vibration", L.vibration);
  view->btnSound = sound.button;
  view->onSound = sound.on;
  view->offSound = sound.off;
  view->btnBgm = bgm.button;
  view->onBgm = bgm.on;
  view->offBgm = bgm.off;
  view->btnVibration = vibration.button;
  view->onVibration = vibration.on;
  view->offVibration = vibration.off;
  view->btnBack = Button(p, "btnBack", L.back, "X", kMarker);
  view->btnRate = Button(p, "btnRate", L.rate, "Rate us", kBlueButton);
  view->uiAnimation = animation;
  return panel;
}

// One entry of the pause screen's row of boosters taken in this run.
GameObject* BuildBoosterReceived(Transform* parent) {
  // Runs as the builder behind the "BoosterReceived" prefab that BuildScreens registers, not while
  // the screens are built. Each entry is made at its parent's centre, so spacing several in a row
  // is up to whoever creates them.
  constexpr Place kEntry{kCentre, {0.f, 0.f}, {90.f, 90.f}};
  constexpr Place kIcon{kCentre, {0.f, 0.f}, {70.f, 70.f}};
  UIImage* frame = Image(parent, "BoosterReceived", kEntry, engine::Colors::white);
  BoosterReceived* entry = frame->gameObject()->AddComponent<BoosterReceived>();
  // The frame is both the entry's root object and its background, so tinting or swapping the
  // background never touches the icon, which is a child with a margin of 10 on each side.
  entry->bg = frame;
  entry->icon = Image(frame->transform(), "icon", kIcon, engine::Colors::white);
  return frame->gameObject();
}

void BuildPauseMenu(Transform* uiRoot) {
  constexpr SettingsLayout L;
  GameObject* root = ScreenRoot(uiRoot, "PauseMenu", true);
  PauseMenu* menu = root->AddComponent<PauseMenu>();
  // The pause menu is the shared settings panel plus four additions, all children of that panel so
  // that they animate with it.
  Transform* p = BuildSettingsPanel(menu, root->transform(), "Pause")->transform();
  menu->btnHome = Button(p, "btnHome", L.home, "Home", kBlueButton);
  menu->btnUpgrade = Button(p, "btnUpgrade", L.upgrade, "Upgrade");
  menu->btnTryItem = Button(p, "btnTryItem", L.tryItem, "Try", kGreenButton);
  // Starts as an empty node that only marks where the booster entries go; none are built here.
  menu->rootBoosterRecevied = Node(p, "BoosterList", L.boosters)->transform();
}

void BuildSettingMenu(Transform* uiRoot) {
  GameObject* root = ScreenRoot(uiRoot, "SettingMenu", true);
  SettingMenu* menu = root->AddComponent<SettingMenu>();
  BuildSettingsPanel(menu, root->transform(), "Settings");
}

// ---- popups ----
void BuildPopUpRate(Transform* uiRoot) {
  struct {
    Vector2 panel{900.f, 600.f};
    Place title{kTop, {0.f, -80.f}, {800.f, 100.f}};
    Place stars{kCentre, {0.f, 40.f}, {700.f, 130.f}};
    float starSize = 120.f, starGap = 140.f;
    Place rate{kBottom, {-170.f, 90.f}, {280.f, 110.f}};
    Place close{kBottom, {170.f, 90.f}, {280.f, 110.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "PopUpRate", true);
  PopUpRate* popup = root->AddComponent<PopUpRate>();
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  popup->anim = animation;
  Title(p, L.title, "Rate us", 64);
  Transform* row = Node(p, "Stars", L.stars)->transform();
  animation->rootItem = row;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "star" + std::to_string(i);
    // Subtracting 2 centres the five stars on the row: indices 0 to 4 land at -280, -140, 0, 140
    // and 280. At 120 wide they leave gaps of 20 and take up 680 of the row's 700. A different
    // number of stars needs a different middle index.
    const Place place{kCentre, {(static_cast<float>(i) - 2.f) * L.starGap, 0.f}, {L.starSize, L.starSize}};
    UIButton* button = Button(row, name.c_str(), place, "", {0.4f, 0.4f, 0.4f, 1.f});
    button->gameObject()->GetComponent<UIImage>()->sprite = "star_off";
    StarBtn* star = button->gameObject()->AddComponent<StarBtn>();
    star->btn = button;
    // Counted from 0, and the stars are appended in the same order, so a star's index is also its
    // position in the popup's list.
    star->indexStar = i;
    star->imgSelect =
        Image(button->transform(), "imgSelect", {kCentre, {0.f, 0.f}, place.size}, kGold, "star_lit")->gameObject();
    // The lit star covers the whole button, so it must let clicks through to the button beneath
    // it.
    star->imgSelect->GetComponent<UIImage>()->raycastTarget = false;
    popup->stars.emplace_back(star);
  }
  popup->btnRate = Button(p, "btnRate", L.rate, "Rate", kGreenButton);
  popup->btnClose = Button(p, "btnClose", L.close, "Later", kBlueButton);
}

void BuildPopUpNotice(Transform* uiRoot) {
  struct {
    Vector2 panel{900.f, 500.f};
    Place text{kCentre, {0.f, 60.f}, {800.f, 240.f}};
    Place close{kBottom, {0.f, 80.f}, {280.f, 110.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "PopUpNotice", true);
  PopUpNotice* popup = root->AddComponent<PopUpNotice>();
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  popup->anim = animation;
  // Created empty; the message is supplied later through this field.
  popup->contentTxt = Text(p, "contentTxt", L.text, "", 44);
  popup->btnClose = Button(p, "btnClose", L.close, "OK", kGreenButton);
}

void BuildTutorialStartMenu(Transform* uiRoot) {
  // A small card over the empty field under the track, clear of the skill buttons and the
  // banner: the frozen fight stays in view, unshaded, while the hand shows the drag.
  struct {
    // Centred 135 above the banner strip and 250 high, the card runs from 10 to 260 above it. The
    // OK button is placed from the same anchor, and its offset works out at 130 right of and 70
    // below the card's centre, under the two lines of text. Moving the card means moving the
    // button by the same amount.
    Place panel{kAboveBanner, {-120.f, 135.f}, {900.f, 250.f}};
    Place arrows{kCentre, {-300.f, 60.f}, {220.f, 66.f}};
    Place hand{kCentre, {-300.f, -30.f}, {80.f, 100.f}};
    Place hint{kCentre, {130.f, 70.f}, {600.f, 70.f}};
    Place detail{kCentre, {130.f, 15.f}, {600.f, 50.f}};
    // On the card, but a child of the screen, where the button has always been found.
    Place ok{kAboveBanner, {10.f, 65.f}, {240.f, 80.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "TutorialStartMenu", false);
  TutorialStartMenu* menu = root->AddComponent<TutorialStartMenu>();
  Transform* p = Image(root->transform(), "Panel", L.panel, kPanel)->transform();
  Image(p, "arrows", L.arrows, kGold, "ui/drag_arrows")->raycastTarget = false;
  UIImage* hand = Image(p, "hand", L.hand, engine::Colors::white, "ui/hand");
  hand->raycastTarget = false;
  // The menu gets the hand's transform, so it can move the picture, and the reach of the swing
  // comes from the menu's own constant, not from this layout.
  menu->hand = hand->transform();
  menu->handSwing = TutorialStartMenu::kHandSwing;
  Text(p, "Hint", L.hint, "Drag to aim the gun", 48)->bold = true;
  Text(p, "detail", L.detail, "It fires by itself", 34);
  // A sibling of the card and not a child, so it must be created after the card to be drawn on top
  // of it.
  menu->btnOk = Button(root->transform(), "btnOk", L.ok, "OK", kGreenButton);
}

// ---- unlock progress and rewards ----
void BuildProgessMenu(Transform* uiRoot) {
  struct {
    Place name{kCentre, {0.f, 300.f}, {800.f, 100.f}};
    Place product{kCentre, {0.f, 80.f}, {320.f, 280.f}};
    Place bar{kCentre, {0.f, -140.f}, {900.f, 60.f}};
    Place back{kAboveBanner, {0.f, 90.f}, {320.f, 120.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "ProgessMenu", true);
  Transform* t = root->transform();
  ProgessMenu* menu = root->AddComponent<ProgessMenu>();
  menu->gunName = Text(t, "gunName", L.name, "AR gun", 64);
  // The two products share one place and are both created active, the second over the first. The
  // menu holds each object separately so that it can show the one that applies.
  menu->product1 = Image(t, "product1", L.product, kBlueButton, "reward_gun2")->gameObject();
  menu->product2 = Image(t, "product2", L.product, kMarker, "reward_char3")->gameObject();
  // The dark back and the fill have the same place; the back comes first so that it shows wherever
  // the horizontal fill has not reached yet.
  Image(t, "BarBack", L.bar, {0.25f, 0.25f, 0.25f, 1.f});
  UIImage* fill = Image(t, "progess", L.bar, kGreenButton, "bar_fill");
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  menu->progess = fill;
  menu->back = Button(t, "btnBack", L.back, "Next", kGreenButton);
}

// The four reward pictures in one place, for the reward screen and the notice overlay.
template <class T>
void RewardPictures(T* owner, Transform* parent, const Place& p) {
  // Works for any owner with these four fields; its two users are otherwise unrelated types, hence
  // the template. The pictures are stacked on one spot and all start active, with the car on top,
  // so the owner must hide those that were not won.
  owner->gun2 = Image(parent, "gun2", p, kBlueButton, "reward_gun2")->gameObject();
  owner->gun3 = Image(parent, "gun3", p, {0.6f, 0.3f, 0.9f, 1.f}, "reward_gun3")->gameObject();
  owner->char3 = Image(parent, "char3", p, kMarker, "reward_char3")->gameObject();
  owner->car2 = Image(parent, "car2", p, kGreenButton, "reward_car2")->gameObject();
}

void BuildRewardMenu(Transform* uiRoot) {
  struct {
    Vector2 panel{900.f, 700.f};
    Place picture{kCentre, {0.f, 60.f}, {360.f, 320.f}};
    Place claim{kBottom, {0.f, 90.f}, {320.f, 120.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "RewardMenu", true);
  RewardMenu* menu = root->AddComponent<RewardMenu>();
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  // The animated panel hands its animation back through a local, and the menu has to be given it
  // explicitly, as in the other popups built this way.
  menu->uiAnimation = animation;
  RewardPictures(menu, p, L.picture);
  menu->btnClaim = Button(p, "btnClaim", L.claim, "Claim", kGreenButton);
}

void BuildPopUpTryItem(Transform* uiRoot) {
  struct {
    Vector2 panel{1000.f, 600.f};
    Place car{kCentre, {-220.f, 0.f}, {360.f, 260.f}};
    Place hero{kCentre, {220.f, 0.f}, {360.f, 260.f}};
    Place close{kTopRight, {-60.f, -60.f}, {90.f, 90.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "PopUpTryItem", true);
  PopUpTryItem* popup = root->AddComponent<PopUpTryItem>();
  UiAnimation* animation = nullptr;
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  popup->anim = animation;
  // The popup keeps the whole button objects and not the button components, so an offer can be
  // hidden together with its label and badge.
  popup->tryCarBtn = Button(p, "btnTryCar", L.car, "Try car", kGreenButton)->gameObject();
  popup->tryCharacterBtn = Button(p, "btnTryHero", L.hero, "Try hero", kGreenButton)->gameObject();
  // A trial is paid by watching an advertisement.
  for (GameObject* tryBtn : {popup->tryCarBtn.Get(), popup->tryCharacterBtn.Get()})
    AdBadge(tryBtn->transform(), {kTopRight, {-20.f, 0.f}, {84.f, 50.f}});
  popup->btnClose = Button(p, "btnClose", L.close, "X", kMarker);
}

// ---- overlays owned by the view manager ----
PopUpNoticeNew* BuildNoticeOverlay(Transform* uiRoot) {
  struct {
    Place panel{kCentre, {0.f, 0.f}, {900.f, 520.f}};
    Place text{kCentre, {0.f, 50.f}, {800.f, 260.f}};
    Place picture{kCentre, {0.f, 50.f}, {320.f, 280.f}};
    Place close{kCentre, {0.f, -190.f}, {280.f, 100.f}};
  } constexpr L;
  // Made with Stretch and not ScreenRoot, so unlike the ordinary screens this root is left active
  // when it is handed to the view manager.
  GameObject* root = Stretch(uiRoot, "PopUpNoticeNew");
  root->AddComponent<UIImage>()->color = kShade;
  PopUpNoticeNew* notice = root->AddComponent<PopUpNoticeNew>();
  Transform* t = root->transform();
  // Two panels share one place, one for words and one for reward pictures. The close button is a
  // child of the overlay itself and is created after both, so it lies on top and serves whichever
  // panel is showing.
  GameObject* text = Image(t, "panelText", L.panel, kPanel)->gameObject();
  notice->panelText = text;
  notice->textCotain = Text(text->transform(), "textCotain", L.text, "", 44);
  GameObject* reward = Image(t, "panelReward", L.panel, kPanel)->gameObject();
  notice->panelReward = reward;
  RewardPictures(notice, reward->transform(), L.picture);
  // Wired once here and never rewired, so it must keep its listener through the overlay's hiding.
  UIButton* close = Button(t, "btnClose", L.close, "OK", kGreenButton, false);
  // The listener keeps a checked reference and tests it at the moment of the click, so a click
  // that finds the notice gone does nothing.
  close->onClick.AddListener([notice = engine::Ref<PopUpNoticeNew>(notice)] {
    if (notice) notice->ClosePopup();
  });
  return notice;
}

// The developer panel; nothing opens it but UIManager::ShowAndHideTool. Its buttons are wired
// once here, so they carry no click sound (that would drop their listeners on the first hiding).
ToolGame* BuildToolGame(Transform* toolBox) {
  struct {
    Place panel{kTopLeft, {330.f, -330.f}, {600.f, 600.f}};
    Place title{kTop, {0.f, -45.f}, {560.f, 60.f}};
    Place input{kTop, {-130.f, -130.f}, {300.f, 80.f}};
    Place select{kTop, {150.f, -130.f}, {240.f, 80.f}};
    Place plusGold{kTop, {-140.f, -230.f}, {260.f, 80.f}};
    Place minusGold{kTop, {140.f, -230.f}, {260.f, 80.f}};
    Place plusCat{kTop, {-140.f, -330.f}, {260.f, 80.f}};
    Place minusCat{kTop, {140.f, -330.f}, {260.f, 80.f}};
    Place removeAds{kTop, {0.f, -430.f}, {540.f, 80.f}};
    Place message{kBottom, {0.f, 60.f}, {560.f, 80.f}};
  } constexpr L;
  GameObject* panel = Image(toolBox, "ToolGame", L.panel, kPanel)->gameObject();
  Transform* p = panel->transform();
  ToolGame* tool = panel->AddComponent<ToolGame>();
  Title(p, L.title, "ToolGame", 40);

  // This image is the field's plate. The typed text and the placeholder are its children, both the
  // size of the field and on the same spot, so a change to the input place resizes all three.
  GameObject* field = Image(p, "inputLevel", L.input, {0.9f, 0.9f, 0.9f, 1.f})->gameObject();
  engine::UIInputField* input = field->AddComponent<engine::UIInputField>();
  input->contentType = engine::InputContentType::IntegerNumber;
  input->characterLimit = 9;  // every 9-digit number fits a level number
  input->textComponent = Text(field->transform(), "Text", {kCentre, {0.f, 0.f}, L.input.size}, "", 36);
  input->textComponent->color = {0.1f, 0.1f, 0.1f, 1.f};
  input->placeholder = Text(field->transform(), "Placeholder", {kCentre, {0.f, 0.f}, L.input.size}, "level", 36);
  input->placeholder->color = {0.45f, 0.45f, 0.45f, 1.f};
  tool->inputLevel = input;

  const engine::Ref<ToolGame> ref(tool);
  // Makes one button and ties it to one method of the tool. The helper may capture by reference
  // because it runs only during this build, but the listener outlives the function and so copies
  // the reference and the method pointer. A click on "+1000 Gold" fetches the tool and, if it
  // still exists, calls PlusGold on it.
  const auto wire = [&](const char* name, const Place& place, const char* label, Color color, auto operation) {
    Button(p, name, place, label, color, false)->onClick.AddListener([ref, operation] {
      if (ToolGame* t = ref.Get()) (t->*operation)();
    });
  };
  wire("btnSelectLevel", L.select, "SelectLevel", kGreenButton, &ToolGame::SelectLevel);
  wire("btnPlusGold", L.plusGold, "+1000 Gold", kGold, &ToolGame::PlusGold);
  wire("btnMinusGold", L.minusGold, "-1000 Gold", kGold, &ToolGame::MinusGold);
  wire("btnPlusCat", L.plusCat, "+1000 Cat", kGreenButton, &ToolGame::PlusCat);
  wire("btnMinusCat", L.minusCat, "-1000 Cat", kGreenButton, &ToolGame::MinusCat);
  wire("btnRemoveAds", L.removeAds, "RemoveAds", kBlueButton, &ToolGame::RemoveAds);
  tool->messageTxt = Text(p, "message", L.message, "", 30);
  return tool;
}

}  // namespace

// Call it once for each UI root. The checks further down avoid doubling the canvas, the manager
// and the pause shortcut, but the screens have no such check, so a second call would build another
// full set.
void BuildScreens(Transform* uiRoot) {
  // Held until the function returns, so everything below is built inside this scope.
  engine::BuildScope scope(engine::Engine::Current());
  engine::Prefabs::Register("BoosterReceived", BuildBoosterReceived);
  GameObject* rootObject = uiRoot->gameObject();
  // A canvas already on the root is kept with its own reference resolution; only one added here is
  // set to 1920 x 1080, the size the layouts are drawn for.
  if (!rootObject->GetComponent<engine::Canvas>()) {
    engine::Canvas* canvas = rootObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1920.f, 1080.f};
  }

  // Draw order is child order: the splash behind every screen, overlays above them.
  GameObject* splash = Stretch(uiRoot, "SplashBg");
  splash->AddComponent<UIImage>()->color = {0.08f, 0.1f, 0.16f, 1.f};
  splash->SetActive(false);

  // The HUD comes first so that the menus cover it. Further down, a later screen covers an earlier
  // one when both are showing: the try popup, the upgrade screen and the shop all lie over the
  // pause menu. Keep that in mind when inserting a new screen.
  BuildHud(uiRoot);
  BuildMainMenu(uiRoot);
  BuildWinMenu(uiRoot);
  BuildLoseMenu(uiRoot);
  BuildRevivalMenu(uiRoot);
  BuildPauseMenu(uiRoot);
  BuildSettingMenu(uiRoot);
  BuildPopUpRate(uiRoot);
  BuildPopUpNotice(uiRoot);
  BuildTutorialStartMenu(uiRoot);
  BuildProgessMenu(uiRoot);
  BuildRewardMenu(uiRoot);
  BuildPopUpTryItem(uiRoot);
  BuildSelectAbilityMenu(uiRoot);
  BuildUpgradeMenu(uiRoot);
  BuildShopMenu(uiRoot);
  BuildDailyRewardMenu(uiRoot);

  GameObject* flash = Stretch(uiRoot, "TakeDameSplash");
  UIImage* flashImage = flash->AddComponent<UIImage>();
  flashImage->color = {1.f, 0.f, 0.f, 0.35f};
  // The red flash is drawn over the screens above, so it must not take clicks, or it would block
  // their buttons while it shows.
  flashImage->raycastTarget = false;
  flash->SetActive(false);

  PopUpNoticeNew* notice = BuildNoticeOverlay(uiRoot);
  // Created last, so the developer panel lies above everything else, the notice overlay included.
  GameObject* toolBox = Stretch(uiRoot, "ToolBox");
  BuildToolGame(toolBox->transform());

  // Reuses a manager already on the root, whose fields are then overwritten with the new objects.
  // This step stays at the end because it needs the splash, flash, notice and tool box to exist.
  UIManager* manager = rootObject->GetComponent<UIManager>();
  if (!manager) manager = rootObject->AddComponent<UIManager>();
  manager->m_Root = uiRoot;
  manager->splashBg = splash;
  manager->takeDameSplash = flash;
  manager->popUpNoticeNew = notice;
  manager->toolBox = toolBox;
  if (!rootObject->GetComponent<PauseShortcut>()) rootObject->AddComponent<PauseShortcut>();
}
