/*
 * Creates the upgrade menu's widgets and stores pointers to them in the components that run it.
 * BuildUpgradeMenu makes the root, the panel and the header, then one page for guns and one for
 * the train, and lastly the tutorial, which needs both page components. Each page builder keeps
 * its measurements in a local constant struct and uses the small helpers for bars, values and
 * price buttons. Several widgets share one place on purpose, because they stand for different
 * states of the same control; nothing here picks between them, so the page components have to.
 */
#include "game/scenes/UpgradeScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/GunType.h"
#include "game/scenes/ScreenBursts.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/progression/GunSelectBtn.h"
#include "game/ui/progression/GunUpgradeUI.h"
#include "game/ui/progression/NodeBar.h"
#include "game/ui/progression/SkinAnimUI.h"
#include "game/ui/progression/TrainUpgradeUI.h"
#include "game/ui/progression/TutorialUpgrade.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/UiAnimation.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UIButton;
using engine::UIText;
using engine::Vector2;
using namespace ScreenLayout;

namespace {

constexpr Color kNodeOn{0.3f, 0.85f, 0.4f, 1.f};
constexpr Color kNodeBack{0.25f, 0.25f, 0.28f, 1.f};

// A bar of NodeBar::kMaxNodes nodes over a dark track; returns the container whose children
// are the nodes.
Transform* NodeRow(Transform* page, const char* name, const char* caption, const Place& p) {
  // The caption ends just short of the bar. For a bar at x 60 and 600 wide, the left edge is -240;
  // the caption is centred at -330 and 170 wide, so it covers -415 to -245 and leaves a gap of 5.
  Text(page, (std::string(name) + "Caption").c_str(),
       {p.anchor, {p.pos.x - p.size.x / 2.f - 90.f, p.pos.y}, {170.f, 50.f}}, caption, 32);
  // The track is a sibling of the row, not a child, so that the row's children are the nodes and
  // nothing else. It is made first to lie beneath them.
  Image(page, (std::string(name) + "Track").c_str(), p, kNodeBack);
  Transform* row = Node(page, name, p)->transform();
  const float step = p.size.x / NodeBar::kMaxNodes;
  for (int i = 0; i < NodeBar::kMaxNodes; ++i) {
    // Each node is centred in its own slot, measured from the middle of the row. If there were 10
    // nodes on a width of 600, a slot would be 60: node 0 at -270, node 9 at 270, each 52 wide
    // with 8 between neighbours.
    const float x = (static_cast<float>(i) + 0.5f) * step - p.size.x / 2.f;
    Image(row, ("node" + std::to_string(i)).c_str(), {kCentre, {x, 0.f}, {step - 8.f, p.size.y - 10.f}}, kNodeOn,
          "upgrade_node")
        ->gameObject()
        ->SetActive(false);
  }
  return row;
}

// A value with its caption on the left ("ATK  120").
UIText* Stat(Transform* page, const char* name, const char* caption, const Place& p) {
  // Only the anchor, position and height come from the place; the widths are fixed. For x 230 the
  // caption covers 30 to 190 and the value 190 to 390, so they meet without overlapping.
  Text(page, (std::string(name) + "Caption").c_str(), {p.anchor, {p.pos.x - 120.f, p.pos.y}, {160.f, p.size.y}},
       caption, 32);
  return Text(page, name, {p.anchor, {p.pos.x + 60.f, p.pos.y}, {200.f, p.size.y}}, "0", 44);
}

// A price button: a caption over an icon and a price. The coin steps carry both a coin and an
// advertisement icon in the same place; the page shows one of them.
struct PriceButton {
  GameObject* button;
  UIText* price;
  // Either icon stays null when the kind of payment lacks it: a pet coin button returns neither,
  // an advertisement button only iconAds.
  GameObject* iconGold = nullptr;
  GameObject* iconAds = nullptr;
};

// The order must match the colour list in PriceBtn, which is indexed by the enumerator's number:
// Coins 0, PetCoins 1, Ads 2. A new kind needs a colour there and a case in the switch.
enum class Pay { Coins, PetCoins, Ads };

PriceButton PriceBtn(Transform* page, const char* name, const Place& p, const char* caption, Pay pay) {
  const Color colors[] = {kButton, kBlueButton, kGreenButton};
  UIButton* button = Button(page, name, p, "", colors[static_cast<int>(pay)]);
  Transform* t = button->transform();
  Text(t, "Caption", {kCentre, {0.f, 22.f}, {p.size.x, 44.f}}, caption, 34);
  // Caption and price are stacked without overlap: the caption covers heights 0 to 44 above the
  // middle and the price -46 to -2, which fits a button 110 high.
  PriceButton out{button->gameObject(), Text(t, "price", {kCentre, {24.f, -24.f}, {p.size.x - 70.f, 44.f}}, "0", 34)};
  const auto icon = [t](const char* iconName, Color color, const char* sprite) {
    return Image(t, iconName, {kCentre, {-70.f, -24.f}, {40.f, 40.f}}, color, sprite)->gameObject();
  };
  switch (pay) {
    case Pay::Coins:
      out.iconGold = icon("iconGold", kGold, "icon_coin");
      out.iconAds = AdBadge(t, {kCentre, {-70.f, -24.f}, {64.f, 38.f}});
      break;
    case Pay::PetCoins:
      // This icon is not handed back, since the button has no second icon to swap it with.
      icon("iconCat", kPetCoin, "icon_coin_cat");
      break;
    case Pay::Ads:
      out.iconAds = AdBadge(t, {kCentre, {-70.f, -24.f}, {64.f, 38.f}});
      break;
  }
  return out;
}

// Fills the gun page from top to bottom: name, three tabs, pictures, values, bars and the row of
// action buttons. Every widget that the page must change later is stored in one of its fields.
void BuildGunPage(GunUpgradeUI* page, Transform* t) {
  struct {
    Place name{kTop, {0.f, -45.f}, {800.f, 70.f}};
    float selectY = -130.f, selectGap = 270.f;
    Vector2 select{250.f, 80.f};
    Place picture{kCentre, {-200.f, 80.f}, {320.f, 200.f}};
    Place atk{kCentre, {230.f, 150.f}, {300.f, 60.f}};
    Place speed{kCentre, {230.f, 60.f}, {300.f, 60.f}};
    Place atkBar{kCentre, {60.f, -70.f}, {600.f, 44.f}};
    Place speedBar{kCentre, {60.f, -140.f}, {600.f, 44.f}};
    Place equip{kBottom, {-210.f, 90.f}, {300.f, 110.f}};
    Place step{kBottom, {190.f, 90.f}, {340.f, 110.f}};
  } constexpr L;
  page->gunNameTxt = Text(t, "gunNameTxt", L.name, "", 52);
  page->gunNameTxt->bold = true;

  const GunType types[] = {GunType::Type_1, GunType::Type_2, GunType::Type_3};
  // Pointers to the page's own fields let one loop fill all three sets. The three lists must keep
  // the same order, since index i picks the type, the tab and the picture of one gun.
  engine::Ref<GunSelectBtn>* selects[] = {&page->btnSelectGun1, &page->btnSelectGun2, &page->btnSelectGun3};
  engine::Ref<SkinAnimUI>* pictures[] = {&page->skeletonGun1, &page->skeletonGun2, &page->skeletonGun3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // Tab centres fall at -270, 0 and 270; with a width of 250 that leaves 20 between neighbours.
    const Place place{kTop, {(static_cast<float>(i) - 1.f) * L.selectGap, L.selectY}, L.select};
    UIButton* button = Button(t, ("btnSelectGun" + n).c_str(), place, "Gun " + n, kBlueButton);
    GunSelectBtn* select = button->gameObject()->AddComponent<GunSelectBtn>();
    select->type = types[i];
    select->btnSelectGun = button;
    select->iconSlected =
        Image(button->transform(), "iconSlected", {kCentre, {0.f, -46.f}, {place.size.x, 10.f}}, kGold, "select_frame")
            ->gameObject();
    // A locked gun's tab is a dimmed plate over the button: the padlock beside its name.
    select->iconLock = Image(button->transform(), "iconLock", {kCentre, {0.f, 0.f}, place.size}, kDimmed)->gameObject();
    Image(select->iconLock->transform(), "lock", {kCentre, {-55.f, 0.f}, {44.f, 44.f}}, engine::Colors::white,
          "icon_lock");
    // The plate covers the button's own label, so the gun's name is written again on it, moved
    // right to make room for the padlock.
    Text(select->iconLock->transform(), "Label", {kCentre, {25.f, 0.f}, {place.size.x - 70.f, 44.f}}, "Gun " + n, 34);
    *selects[i] = select;

    // The three guns' pictures lie on top of each other in one place, and all are left active
    // here.
    engine::UIImage* image = Image(t, ("skeletonGun" + n).c_str(), L.picture, engine::Colors::white);
    SkinAnimUI* picture = image->gameObject()->AddComponent<SkinAnimUI>();
    picture->picture = image;
    // The prefix ends in a slash because the skin name follows it directly: gun 2 at its second
    // skin gives "gun/Type_2/skin-rank2".
    picture->artPrefix = "gun/Type_" + n + "/";
    picture->Skin2 = "skin-rank2";
    picture->Skin3 = "skin-rank3";
    *pictures[i] = picture;
  }

  page->atkTxt = Stat(t, "atkTxt", "ATK", L.atk);
  page->speedTxt = Stat(t, "speedTxt", "SPEED", L.speed);
  page->atkRootProsgess = NodeRow(t, "atkRootProsgess", "Attack", L.atkBar);
  page->speedRootProsgess = NodeRow(t, "speedRootProsgess", "Speed", L.speedBar);

  page->btnEquipp = Button(t, "btnEquipp", L.equip, "Equip", kGreenButton)->gameObject();
  // This takes the same place as the Equip button, but is a plain image with no UIButton, so the
  // equipped state offers nothing to press.
  page->btnEquipped = Image(t, "btnEquipped", L.equip, kDimmed, "equipped")->gameObject();
  Text(page->btnEquipped->transform(), "Label", {kCentre, {0.f, 0.f}, L.equip.size}, "Equipped", 36);

  // Upgrade, Awake and Unlock all occupy the same place, as the next step for a gun is one of the
  // three. None is hidden here.
  const PriceButton upgrade = PriceBtn(t, "btnUpgrade", L.step, "Upgrade", Pay::Coins);
  page->btnUpgrade = upgrade.button;
  page->price_txt = upgrade.price;
  page->iconGold = upgrade.iconGold;
  page->iconAds = upgrade.iconAds;
  const PriceButton awake = PriceBtn(t, "btnAwake", L.step, "Awake", Pay::PetCoins);
  page->btnAwake = awake.button;
  page->price_cat_txt = awake.price;
  const PriceButton unlock = PriceBtn(t, "btnUnlock", L.step, "Unlock", Pay::Ads);
  page->btnUnlock = unlock.button;
  page->ads_txt = unlock.price;

  // Last, so they burst over the gun's picture and the buttons round it.
  page->fxUpgrade = BuildScreenBurst(t, "fxUpgrade", L.picture, ScreenBurst::Upgrade);
  page->fxAwake = BuildScreenBurst(t, "fxAwake", L.picture, ScreenBurst::Awake);
}

// Builds the train page around two separate tracks, attack and armour, each with a value, a bar
// and a pair of step buttons. What the labels call armour is kept in the page's hp fields.
void BuildTrainPage(TrainUpgradeUI* page, Transform* t) {
  struct {
    Place name{kTop, {0.f, -45.f}, {800.f, 70.f}};
    Place picture{kCentre, {-200.f, 170.f}, {360.f, 200.f}};
    Place atk{kCentre, {230.f, 210.f}, {300.f, 60.f}};
    Place hp{kCentre, {230.f, 130.f}, {300.f, 60.f}};
    Place atkBar{kCentre, {60.f, 10.f}, {600.f, 44.f}};
    Place hpBar{kCentre, {60.f, -60.f}, {600.f, 44.f}};
    // Each step button is 340 wide and centred 200 from the middle, which leaves 60 between them.
    // The unlock button has a row of its own below: its top edge is at 145 and theirs end at 175.
    Place atkStep{kBottom, {-200.f, 230.f}, {340.f, 110.f}};
    Place hpStep{kBottom, {200.f, 230.f}, {340.f, 110.f}};
    Place unlock{kBottom, {0.f, 90.f}, {420.f, 110.f}};
  } constexpr L;
  page->nameCarTxt = Text(t, "nameCarTxt", L.name, "", 52);
  page->nameCarTxt->bold = true;
  engine::UIImage* image = Image(t, "carAnim", L.picture, engine::Colors::white);
  SkinAnimUI* picture = image->gameObject()->AddComponent<SkinAnimUI>();
  picture->picture = image;
  // The page shows the train types' own pictures ("train/Type_2").
  picture->artPrefix = "train/";
  picture->Skin1 = "Type_1";
  picture->Skin2 = "Type_2";
  picture->Skin3 = "Type_3";
  page->carAnim = picture;

  page->atkTxt = Stat(t, "atkTxt", "ATK", L.atk);
  page->hpTxt = Stat(t, "hpTxt", "HP", L.hp);
  page->atkRootProsgess = NodeRow(t, "atkRootProsgess", "Attack", L.atkBar);
  page->hpRootProsgess = NodeRow(t, "hpRootProsgess", "Armour", L.hpBar);

  // As on the gun page, the upgrade and awake buttons of a track share one place; the two tracks
  // do so independently, so one may show Upgrade while the other shows Awake.
  const PriceButton upAtk = PriceBtn(t, "btnUpgradeAtk", L.atkStep, "Attack +", Pay::Coins);
  page->btnUpgradeAtk = upAtk.button;
  page->price_atk_txt = upAtk.price;
  page->iconGoldAtk = upAtk.iconGold;
  page->iconAdsAtk = upAtk.iconAds;
  const PriceButton awakeAtk = PriceBtn(t, "btnAwakeAtk", L.atkStep, "Awake attack", Pay::PetCoins);
  page->btnAwakeAtk = awakeAtk.button;
  page->price_cat_atk_txt = awakeAtk.price;

  const PriceButton upHp = PriceBtn(t, "btnUpgradeHP", L.hpStep, "Armour +", Pay::Coins);
  page->btnUpgradeHP = upHp.button;
  page->price_hp_txt = upHp.price;
  page->iconGoldHp = upHp.iconGold;
  page->iconAdsHp = upHp.iconAds;
  const PriceButton awakeHp = PriceBtn(t, "btnAwakeHp", L.hpStep, "Awake armour", Pay::PetCoins);
  page->btnAwakeHp = awakeHp.button;
  page->price_cat_hp_txt = awakeHp.price;

  const PriceButton unlock = PriceBtn(t, "btnUnlockCar2", L.unlock, "Combat Car", Pay::Ads);
  page->btnUnlockCar2 = unlock.button;
  page->ads_txt = unlock.price;

  page->fxUpgrade = BuildScreenBurst(t, "fxUpgrade", L.picture, ScreenBurst::Upgrade);
}

// The overlay: a dimming panel over the whole menu and one pointer button per step, each placed
// on the button it teaches (gun upgrade, train attack, train armour, then the way out).
void BuildTutorial(UpgradeMenu* menu, Transform* panel, GunUpgradeUI* gun, TrainUpgradeUI* train) {
  struct {
    // These places are in the overlay's coordinates, so they repeat the layout of the pages by
    // hand. Across, each is the page's centre plus the button's offset: -460 + 190 = -270 for the
    // gun step, 460 - 200 = 260 for attack and 460 + 200 = 660 for armour. If a page or one of
    // those buttons moves, these must be changed too.
    Place step1{kCentre, {-270.f, -245.f}, {340.f, 110.f}};
    Place step2{kCentre, {260.f, -105.f}, {340.f, 110.f}};
    Place step3{kCentre, {660.f, -105.f}, {340.f, 110.f}};
    Place step4{kCentre, {0.f, 0.f}, {520.f, 140.f}};
  } constexpr L;
  GameObject* overlay = Stretch(panel, "tutorialPanel");
  engine::UIImage* dim = overlay->AddComponent<engine::UIImage>();
  dim->color = {0.f, 0.f, 0.f, TutorialUpgrade::kPanelAlpha};
  TutorialUpgrade* tutorial = overlay->AddComponent<TutorialUpgrade>();
  tutorial->panel = dim;
  tutorial->gunPage = gun;
  tutorial->trainPage = train;
  Transform* o = overlay->transform();
  // All four step buttons are left active inside the hidden overlay; showing one at a time is up
  // to TutorialUpgrade.
  tutorial->btnStep1 = Button(o, "btnStep1", L.step1, "Tap: free gun upgrade", kGold)->gameObject();
  tutorial->btnStep2 = Button(o, "btnStep2", L.step2, "Tap: free attack", kGold)->gameObject();
  tutorial->btnStep3 = Button(o, "btnStep3", L.step3, "Tap: free armour", kGold)->gameObject();
  tutorial->btnStep4 = Button(o, "btnStep4", L.step4, "Spend coins here after each run!", kGreenButton)->gameObject();
  overlay->SetActive(false);
  // The menu gets the overlay object itself, which it needs to switch the tutorial on.
  menu->tutorialPanel = overlay;
}

}  // namespace

UpgradeMenu* BuildUpgradeMenu(Transform* uiRoot) {
  struct {
    Vector2 panel{1860.f, 900.f};
    // The pages cover -910 to -10 and 10 to 910 across, leaving 20 between them and 20 to each
    // side of the 1860 panel. Their top edge is at 355 against the panel's 450, which leaves 95
    // for the header.
    Place gunPage{kCentre, {-460.f, -40.f}, {900.f, 790.f}};
    Place trainPage{kCentre, {460.f, -40.f}, {900.f, 790.f}};
  } constexpr L;
  GameObject* root = ScreenRoot(uiRoot, "UpgradeMenu", true);
  UpgradeMenu* menu = root->AddComponent<UpgradeMenu>();
  UiAnimation* animation = nullptr;
  // AnimatedPanel hands its animation back through the last argument, so the menu's field can be
  // set only after this call.
  Transform* p = AnimatedPanel(root->transform(), L.panel, &animation)->transform();
  menu->uiAnimation = animation;
  const BalanceRow header = BalanceHeader(p, -50.f, "Upgrade", "gold", "petCoin");
  menu->gold = header.gold;
  menu->petCoin = header.petCoin;
  menu->btnBack = header.back;

  Transform* gunNode = Image(p, "GunPage", L.gunPage, kPage)->transform();
  GunUpgradeUI* gun = gunNode->gameObject()->AddComponent<GunUpgradeUI>();
  BuildGunPage(gun, gunNode);
  Transform* trainNode = Image(p, "TrainPage", L.trainPage, kPage)->transform();
  TrainUpgradeUI* train = trainNode->gameObject()->AddComponent<TrainUpgradeUI>();
  BuildTrainPage(train, trainNode);
  menu->gunPage = gun;
  menu->trainPage = train;
  BuildTutorial(menu, p, gun, train);
  return menu;
}
