/*
 * Builds the fight HUD and the ability menu in code, along with the phase marker prefab. Each
 * screen builder creates a tree of nodes under the UI root, hands the widgets to the fields of its
 * Hud or SelectAbilityMenu component, and returns that component with the root switched off. Small
 * helpers make the parts that repeat: ability cards, skill buttons and the pictures for reward
 * flights. The order of creation matters, since later siblings are drawn over earlier ones and
 * some parts need the transforms of others. Texts built empty are placeholders for values set at
 * run time.
 */
#include "game/scenes/AbilityScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/AbilityManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/core/StaticValue.h"
#include "game/scenes/FitAboveBanner.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LevelProgess.h"
#include "game/ui/shell/PhaseProgess.h"
#include "game/ui/shell/RewardFlights.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::UIButton;
using engine::UIImage;
using engine::UIText;
using engine::Vector2;
using ScreenLayout::AdBadge;
using ScreenLayout::Button;
using ScreenLayout::Image;
using ScreenLayout::kAboveBannerRight;
using ScreenLayout::kBottom;
using ScreenLayout::kBottomRight;
using ScreenLayout::kButton;
using ScreenLayout::kCentre;
using ScreenLayout::kGreenButton;
using ScreenLayout::kPanel;
using ScreenLayout::kShade;
using ScreenLayout::kTop;
using ScreenLayout::kTopLeft;
using ScreenLayout::kTopRight;
using ScreenLayout::Node;
using ScreenLayout::Stretch;
using ScreenLayout::Text;

namespace {

constexpr Color kSlot{0.24f, 0.28f, 0.4f, 1.f};
// Shared by the experience bar, the gem icon beside it and the flying gems, so a gem has the same
// tint as the icon it flies to.
constexpr Color kBar{0.35f, 0.8f, 1.f, 1.f};

AbilityBtnHandel* Slot(Transform* parent, const char* name, Vector2 pos) {
  const Vector2 size{380.f, 480.f};
  // The button is the card itself: the slot component goes on its object, and everything below is
  // its child, so the card moves and hides as one.
  UIButton* button = Button(parent, name, {kCentre, pos, size}, "", kSlot, false);
  GameObject* go = button->gameObject();
  Transform* t = go->transform();
  AbilityBtnHandel* slot = go->AddComponent<AbilityBtnHandel>();
  slot->btn = button;
  // Icon in its frame at the top, the name under it, one line of what it does at the bottom.
  constexpr Vector2 kIconAt{0.f, 70.f};
  // Frame and icon share a centre; 270 against 210 leaves a rim of 30 on each side. Their
  // raycastTarget is off, as for the other pictures here, so that a tap on them still reaches the
  // button.
  slot->imgFrame = Image(t, "imgFrame", {kCentre, kIconAt, {270.f, 270.f}}, Color{1.f, 1.f, 1.f, 1.f});
  slot->imgFrame->raycastTarget = false;
  slot->imgIcon = Image(t, "imgIcon", {kCentre, kIconAt, {210.f, 210.f}}, Color{1.f, 1.f, 1.f, 1.f});
  slot->imgIcon->raycastTarget = false;
  // Has the same place and size as imgIcon and is created after it, so while switched on it covers
  // the real icon.
  GameObject* fake =
      Image(t, "fakeIcon", {kCentre, kIconAt, {210.f, 210.f}}, Color{0.6f, 0.6f, 0.6f, 1.f}, "ability/rolling")
          ->gameObject();
  fake->GetComponent<UIImage>()->raycastTarget = false;
  fake->SetActive(false);
  slot->fakeIcon = fake;
  // At 400 x 500 on a card of 380 x 480, the glow reaches 10 units past each edge. It is half
  // transparent, so the card stays readable under it.
  GameObject* eff =
      Image(t, "effSlot", {kCentre, {0.f, 0.f}, {400.f, 500.f}}, Color{1.f, 0.9f, 0.3f, 0.5f})->gameObject();
  eff->GetComponent<UIImage>()->raycastTarget = false;
  eff->SetActive(false);
  slot->effSlot = eff;
  slot->pw_name = Text(t, "pw_name", {kBottom, {0.f, 110.f}, {360.f, 60.f}}, "", 38);
  slot->pw_name->bold = true;
  slot->description = Text(t, "description", {kBottom, {0.f, 45.f}, {360.f, 60.f}}, "", 28);
  slot->description->color = Color{0.85f, 0.9f, 1.f, 1.f};
  return slot;
}

SkillBtn* Skill(Transform* parent, const char* name, Vector2 pos) {
  const Vector2 size{170.f, 170.f};
  UIButton* button = Button(parent, name, {kAboveBannerRight, pos, size}, "", kSlot, false);
  Transform* t = button->transform();
  SkillBtn* skill = button->gameObject()->AddComponent<SkillBtn>();
  skill->btn = button;
  // A dark cover of the button's full size, drawn as a radial sector: 0 shows none of it, 0.25
  // would shade a quarter. It must ignore raycasts, or it would take the taps meant for the
  // button.
  UIImage* fill = Image(t, "imgFillCooldown", {kCentre, {0.f, 0.f}, size}, Color{0.f, 0.f, 0.f, 0.6f});
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->raycastTarget = false;
  fill->SetFillAmount(0.f);
  skill->imgFillCooldown = fill;
  skill->iconGold =
      Image(t, "iconGold", {kBottom, {-45.f, -20.f}, {40.f, 40.f}}, Color{1.f, 0.84f, 0.2f, 1.f}, "icon_coin")
          ->gameObject();
  // Stands on the same spot as iconGold, left of the price. Neither is switched off here, so both
  // are on until something chooses between them.
  skill->iconAds = AdBadge(t, {kBottom, {-45.f, -20.f}, {64.f, 38.f}});
  skill->price_txt = Text(t, "price_txt", {kBottom, {20.f, -20.f}, {120.f, 40.f}}, "", 30);
  return skill;
}

// The coins and gems a kill sends to the counters: over the fight and the HUD, under the skill
// tutorial's shade. Enough for a burst of kills; one more would show fewer pieces, never wait.
void RewardFlightPictures(Transform* hud, UIImage* coinIcon, UIImage* gemIcon) {
  constexpr int kCoins = 40;
  constexpr int kGems = 16;
  GameObject* go = Stretch(hud, "rewardFlights");
  RewardFlights* flights = go->AddComponent<RewardFlights>();
  // The targets are the counters' icons themselves, so both must be built before this function is
  // called. Moving an icon in BuildHud moves the end of the flights with it.
  flights->coinTarget = coinIcon->transform();
  flights->gemTarget = gemIcon->transform();
  // Each picture is a child of the rewardFlights node and so shares the HUD's lifetime. With
  // raycasts off, a burst of them does not block touches on the field below.
  auto picture = [go](const char* name, Vector2 size, Color color, const char* sprite) {
    UIImage* image = Image(go->transform(), name, {kCentre, {0.f, 0.f}, size}, color, sprite);
    image->raycastTarget = false;
    return image;
  };
  for (int i = 0; i < kCoins; ++i)
    flights->AddPicture(RewardFlights::Kind::Coin, picture("coin", {40.f, 40.f}, ScreenLayout::kGold, "icon_coin"));
  for (int i = 0; i < kGems; ++i)
    flights->AddPicture(RewardFlights::Kind::Gem, picture("gem", {40.f, 40.f}, kBar, "icon_gem"));
}

}  // namespace

void RegisterPhaseProgessPrefab() {
  // BuildHud calls this each time it runs, so a repeat must leave the first registration alone.
  if (engine::Prefabs::Exists("PhaseProgess")) return;
  // The factory runs once per marker, long after this function has returned, so it captures
  // nothing and works from the parent it is given.
  engine::Prefabs::Register("PhaseProgess", [](Transform* parent) {
    GameObject* go = GameObject::Create("PhaseProgess", parent);
    RectTransform::Ensure(go)->SetSizeDelta({90.f, 60.f});
    PhaseProgess* marker = go->AddComponent<PhaseProgess>();
    Transform* t = go->transform();
    Image(t, "bg", {kCentre, {0.f, 0.f}, {70.f, 20.f}}, Color{0.3f, 0.3f, 0.35f, 1.f});
    // The icons start switched off, so a fresh marker shows just its grey bar until one of them is
    // turned on.
    auto icon = [t](const char* name, Color color, float size = 44.f) {
      GameObject* icon = Image(t, name, {kCentre, {0.f, 0.f}, {size, size}}, color)->gameObject();
      icon->SetActive(false);
      return engine::Ref<GameObject>(icon);
    };
    // The current phase's highlight is a larger plate behind the marker's own icon.
    marker->iconOnPhase = icon("iconOnPhase", Color{0.35f, 0.8f, 1.f, 1.f}, 60.f);
    marker->iconStart = icon("iconStart", Color{0.3f, 0.75f, 0.32f, 1.f});
    marker->iconEnd = icon("iconEnd", Color{1.f, 1.f, 1.f, 1.f});
    marker->iconBoss = icon("iconBoss", Color{0.95f, 0.25f, 0.2f, 1.f});
    marker->iconFix = icon("iconFix", Color{0.95f, 0.66f, 0.16f, 1.f});
    return go;
  });
}

Hud* BuildHud(Transform* uiRoot) {
  // Comes first, so that the prefab's name is known before any part of this HUD can ask for it.
  RegisterPhaseProgessPrefab();
  // Lasts until the function returns and so spans the whole build. It has to stay a named local:
  // an unnamed temporary would end on this same line.
  engine::BuildScope scope(engine::Engine::Current());
  GameObject* root = Stretch(uiRoot, "Hud");
  Transform* t = root->transform();
  Hud* hud = root->AddComponent<Hud>();

  // A vignette: the hit tints the screen's edges and leaves the battlefield in view.
  UIImage* splash =
      Image(t, "hitSplash", {kCentre, {0.f, 0.f}, {1920.f, 1080.f}}, Color{1.f, 1.f, 1.f, 1.f}, "hit_vignette");
  // Anchors at opposite corners plus a size delta of zero make the vignette fill the root at any
  // screen shape; the 1920 x 1080 given above no longer counts.
  RectTransform::Ensure(splash->gameObject())->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  splash->rectTransform()->SetSizeDelta({0.f, 0.f});
  splash->raycastTarget = false;
  splash->gameObject()->SetActive(false);
  hud->hitSplash = splash;

  hud->pauseBtn = Button(t, "pauseBtn", {kTopRight, {-80.f, -80.f}, {110.f, 110.f}}, "", kButton, false);
  hud->pauseBtn->gameObject()->GetComponent<UIImage>()->sprite = "icon_pause";
  UIImage* goldIcon =
      Image(t, "goldIcon", {kTopLeft, {60.f, -50.f}, {50.f, 50.f}}, Color{1.f, 0.84f, 0.2f, 1.f}, "icon_coin");
  hud->gold = Text(t, "gold", {kTopLeft, {190.f, -50.f}, {200.f, 60.f}}, "0");
  GameObject* petIcon =
      Image(t, "petIcon", {kTopLeft, {60.f, -120.f}, {50.f, 50.f}}, kGreenButton, "icon_coin_cat")->gameObject();
  hud->petMoveToTarget = petIcon->transform();
  hud->petCoin = Text(t, "petCoin", {kTopLeft, {190.f, -120.f}, {200.f, 60.f}}, "0");
  hud->currentLevel = Text(t, "currentLevel", {kTop, {0.f, -40.f}, {500.f, 60.f}}, "", 44);

  Image(t, "expBg", {kTop, {0.f, -100.f}, {600.f, 30.f}}, kPanel);
  // Lies exactly on expBg, which shows through where the fill ends: an amount of 0.5 covers 300 of
  // the 600 units. Place and size of the two have to change together.
  UIImage* fill = Image(t, "expFill", {kTop, {0.f, -100.f}, {600.f, 30.f}}, kBar);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.f);
  hud->expFill = fill;
  hud->LvEXP = Text(t, "LvEXP", {kTop, {-370.f, -100.f}, {140.f, 50.f}}, "Lv 0", 34);
  // Where the gems of a kill fly to.
  UIImage* gemIcon = Image(t, "expIcon", {kTop, {335.f, -100.f}, {48.f, 48.f}}, kBar, "icon_gem");

  GameObject* strip = Node(t, "levelProgess", {kTop, {0.f, -160.f}, {900.f, 70.f}});
  LevelProgess* progress = strip->AddComponent<LevelProgess>();
  progress->rootPhases = Node(strip->transform(), "rootPhases", {kCentre, {0.f, 0.f}, {900.f, 70.f}})->transform();
  hud->levelProgess = progress;

  // The boss entrance banner: a dark band across the field so the words read over a crowd.
  UIImage* band = Image(t, "noticeBoss", {kCentre, {0.f, 215.f}, {1400.f, 210.f}}, kShade);
  band->raycastTarget = false;  // the field under it keeps taking the thumb
  GameObject* boss = band->gameObject();
  Text(boss->transform(), "title", {kCentre, {0.f, 40.f}, {1300.f, 110.f}}, "BOSS IS COMING!", 72)->color =
      ScreenLayout::kMarker;
  // The two rows just fit the band of 210: the title spans -15 to 95 and the name -90 to -20
  // around its centre, with 5 units between them.
  hud->noticeBossName = Text(boss->transform(), "bossName", {kCentre, {0.f, -55.f}, {1300.f, 70.f}}, "", 50);
  hud->noticeBossName->color = ScreenLayout::kGold;
  boss->SetActive(false);
  hud->noticeBoss = boss;

  GameObject* pet = Image(t, "petClaim", {kCentre, {0.f, 0.f}, {200.f, 200.f}}, kGreenButton)->gameObject();
  pet->SetActive(false);
  hud->petClaim = pet;

  // The tutorial's close button and finger further down repeat this button's anchor and its -320,
  // so moving the skill means moving them too.
  hud->skillBtn1 = Skill(t, "skillBtn1", {-320.f, 130.f});
  hud->skillBtn2 = Skill(t, "skillBtn2", {-120.f, 130.f});

  GameObject* bubble =
      Image(t, "talkBubble", {kCentre, {300.f, 300.f}, {700.f, 160.f}}, Color{1.f, 1.f, 1.f, 0.9f})->gameObject();
  // The HUD is given the text, not the bubble, so the text must stay the bubble's child for the
  // two to appear and vanish together.
  UIText* talk = Text(bubble->transform(), "talkText", {kCentre, {0.f, 0.f}, {660.f, 140.f}}, "", 36);
  talk->color = Color{0.1f, 0.1f, 0.1f, 1.f};
  hud->talkText = talk;
  bubble->SetActive(false);

  // Called here for two reasons: both icons now exist, and the tutorial panel created next is
  // drawn over the flights.
  RewardFlightPictures(t, goldIcon, gemIcon);

  GameObject* tutorial = Stretch(t, "panelTutorialSkill");
  tutorial->AddComponent<UIImage>()->color = kShade;
  Text(tutorial->transform(), "hint", {kCentre, {0.f, 100.f}, {1000.f, 100.f}}, "Tap the skill to drop the bomb!", 50);
  // Shares skillBtn1's anchor and offset, and at 190 against 170 it is slightly larger, so a tap
  // aimed at the skill lands on this button while the panel is open.
  UIButton* close = Button(tutorial->transform(), "btnClose", {kAboveBannerRight, {-320.f, 130.f}, {190.f, 190.f}}, "",
                           kButton, false);
  // Fully transparent, so that the skill button under it stays visible while this one takes the
  // tap.
  close->gameObject()->GetComponent<UIImage>()->color = Color{1.f, 1.f, 1.f, 0.f};
  // The tutorial's own tap: it fires the skill under it and lets the game run again.
  close->onClick.AddListener([hud = engine::Ref<Hud>(hud)] {
    Hud* h = hud.Get();
    if (!h) return;
    // The tutorial is closed before the skill is fired, so the skill starts with the game running
    // again. The Ref is checked first because the listener does not keep the HUD alive.
    h->CloseTutorialSkill();
    if (SkillBtn* skill = h->skillBtn1.Get()) skill->OnClickSkill();
  });
  tutorial->SetActive(false);
  hud->panelTutorialSkill = tutorial;
  // A child of the HUD root, not of the panel, so it needs a switch of its own. Being created
  // after the panel, it is drawn over the shade.
  GameObject* finger = Image(t, "fingerTutorialSkill", {kAboveBannerRight, {-320.f, 275.f}, {80.f, 100.f}},
                             Color{1.f, 1.f, 1.f, 1.f}, "ui/hand")
                           ->gameObject();
  finger->transform()->SetLocalEulerAngles({0.f, 0.f, 180.f});  // points down at the skill
  finger->SetActive(false);
  hud->fingerTutorialSkill = finger;

  root->SetActive(false);
  return hud;
}

SelectAbilityMenu* BuildSelectAbilityMenu(Transform* uiRoot) {
  engine::BuildScope scope(engine::Engine::Current());
  GameObject* root = Stretch(uiRoot, "SelectAbilityMenu");
  root->AddComponent<UIImage>()->color = kShade;
  Transform* t = root->transform();
  // The manager first: the menu's showing finds the train and gun through it.
  AbilityManager* manager = root->AddComponent<AbilityManager>();
  SelectAbilityMenu* menu = root->AddComponent<SelectAbilityMenu>();
  menu->abilityManager = manager;
  menu->title = Text(t, "title", {kTop, {0.f, -120.f}, {1400.f, 100.f}}, "", 64);

  // The cards' rows are as tall as the room under the title on a 16:9 screen, so on shorter ones
  // (21:9 windows) they shrink to stay under the title and its hint.
  constexpr float kCardRowHeight = 900.f;
  GameObject* select = Node(t, "selectAbility", {kCentre, {0.f, -40.f}, {1400.f, kCardRowHeight}});
  select->AddComponent<FitAboveBanner>();
  // Cards 380 wide at -440, 0 and 440 leave gaps of 60, and the outer edges at 630 stay inside the
  // row's half width of 700. The fingers below reuse these x values.
  menu->slot1Btn = Slot(select->transform(), "slot1", {-440.f, 0.f});
  menu->slot2Btn = Slot(select->transform(), "slot2", {0.f, 0.f});
  AbilityBtnHandel* third = Slot(select->transform(), "slot3", {440.f, 0.f});
  menu->slot3Btn = third;
  // Hangs on the third card alone, so it moves and scales with that card.
  menu->iconAds = AdBadge(third->transform(), {kTopRight, {-50.f, -35.f}, {100.f, 60.f}});
  menu->selectAbility = select;

  GameObject* gifts = Node(t, "giftAbility", {kCentre, {0.f, 0.f}, {1400.f, kCardRowHeight}});
  gifts->AddComponent<FitAboveBanner>();
  Transform* g = gifts->transform();
  // The frame leaves 20 units beside the 380 x 480 card and 30 above and below it. With the frames
  // at -260 and 260, the gap between them is 100.
  GameObject* frame1 = Image(g, "frameGift1", {kCentre, {-260.f, 60.f}, {420.f, 540.f}}, kPanel)->gameObject();
  menu->slotGift1 = Slot(frame1->transform(), "slotGift1", {0.f, 0.f});
  // Under each gift what it costs: the coin and the price, or the ad badge and a watch.
  Image(frame1->transform(), "priceIcon", {kBottom, {-45.f, -30.f}, {46.f, 46.f}}, ScreenLayout::kGold, "icon_coin")
      ->raycastTarget = false;
  Text(frame1->transform(), "price", {kBottom, {25.f, -30.f}, {120.f, 50.f}},
       std::to_string(StaticValue::Ability_Gif_Price), 40);
  GameObject* frame2 = Image(g, "frameGift2", {kCentre, {260.f, 60.f}, {420.f, 540.f}}, kPanel)->gameObject();
  menu->slotGift2 = Slot(frame2->transform(), "slotGift2", {0.f, 0.f});
  AdBadge(frame2->transform(), {kBottom, {-75.f, -30.f}, {76.f, 46.f}});
  Text(frame2->transform(), "price", {kBottom, {35.f, -30.f}, {130.f, 50.f}}, "Watch", 40);
  // Its top edge is at -275 and the frames end at -210; the 65 units between leave room for the
  // price rows.
  menu->nextStation = Button(g, "nextStation", {kCentre, {0.f, -330.f}, {360.f, 110.f}}, "Next", kGreenButton, false);
  menu->giftAbility = gifts;

  menu->btnUpgrade = Button(t, "btnUpgrade", {kTopRight, {-160.f, -80.f}, {260.f, 100.f}}, "Upgrade", kButton, false);

  GameObject* tutorial = Stretch(t, "panelTutorial");
  tutorial->AddComponent<UIImage>()->color = Color{0.f, 0.f, 0.f, 0.f};
  // Covers the whole screen, so it must let touches through: the player is asked to pick a card
  // lying under it. The skill tutorial's panel does not do this.
  tutorial->GetComponent<UIImage>()->raycastTarget = false;
  Text(tutorial->transform(), "hint", {kTop, {0.f, -220.f}, {1200.f, 80.f}}, "Pick an ability!", 48);
  tutorial->SetActive(false);
  menu->panelTutorial = tutorial;
  // The order is left, right, middle, which is not the order of the slots: fingers[1] points at
  // slot3 and fingers[2] at slot2. Code that picks a finger by index depends on it.
  const Vector2 fingerPos[3] = {{-440.f, -320.f}, {440.f, -320.f}, {0.f, -320.f}};
  for (int i = 0; i < 3; ++i) {
    GameObject* finger = Image(t, ("finger" + std::to_string(i)).c_str(), {kCentre, fingerPos[i], {80.f, 100.f}},
                               Color{1.f, 1.f, 1.f, 1.f}, "ui/hand")
                             ->gameObject();
    // The hand reaches over the lower edge of its card, so it must not catch the tap it invites.
    finger->GetComponent<UIImage>()->raycastTarget = false;
    finger->SetActive(false);
    menu->fingers.emplace_back(finger);
  }

  root->SetActive(false);
  return menu;
}
