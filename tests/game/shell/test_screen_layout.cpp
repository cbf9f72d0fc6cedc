// The screens of the play scene as the game builds them keep every button out of the banner
// advertisement's strip at the bottom of the screen, on the narrowest, the usual and the widest
// screens the game lays out for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/flow/RoadScene.h"
#include "game/scenes/FitAboveBanner.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/TutorialStartMenu.h"

namespace {

std::string PathOf(const engine::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

struct Screen {
  int width, height;
};

class ScreenLayoutTest : public flow_test::RoadTest {
 protected:
  void TearDown() override {
    engine::Screen::SetResolution(1920, 1080);
    RoadTest::TearDown();
  }
};

TEST_F(ScreenLayoutTest, NoButtonOfAnyScreenReachesIntoTheBannerStrip) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  std::vector<engine::UIButton*> buttons;
  UIManager::Instance()->gameObject()->GetComponentsInChildren(buttons, true);
  ASSERT_GT(buttons.size(), 30u);
  for (const Screen screen : {Screen{1920, 1080}, Screen{1440, 1080}, Screen{2520, 1080}}) {
    engine::Screen::SetResolution(screen.width, screen.height);
    // What each panel's fit does when its screen shows on this screen.
    std::vector<FitAboveBanner*> fits;
    UIManager::Instance()->gameObject()->GetComponentsInChildren(fits, true);
    for (FitAboveBanner* fit : fits) fit->Apply();
    const float band = ScreenLayout::kBannerBand * static_cast<float>(screen.height);
    for (engine::UIButton* button : buttons) {
      auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
      engine::Vector2 corners[4];
      ASSERT_TRUE(rect->GetScreenCorners(corners));
      const float bottom = std::min(corners[0].y, corners[3].y);
      EXPECT_GE(bottom, band) << PathOf(button->transform()) << " at " << screen.width << "x" << screen.height;
    }
  }
}

// The ability cards and the station's gifts stay under the screen's title (and its hint) on every
// screen shape; on the widest the rows shrink rather than run into it.
TEST_F(ScreenLayoutTest, AbilityCardsAndGiftsStayUnderTheTitle) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  engine::Transform* menu = UIManager::Instance()->transform()->Find("SelectAbilityMenu");
  ASSERT_NE(menu, nullptr);
  auto rectOf = [](engine::Transform* t) {
    engine::Vector2 c[4];
    EXPECT_TRUE(t->gameObject()->GetComponent<engine::RectTransform>()->GetScreenCorners(c));
    return std::pair<float, float>{std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                                   std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  };
  for (const Screen screen : {Screen{1920, 1080}, Screen{1440, 1080}, Screen{2520, 1080}}) {
    engine::Screen::SetResolution(screen.width, screen.height);
    std::vector<FitAboveBanner*> fits;
    menu->gameObject()->GetComponentsInChildren(fits, true);
    for (FitAboveBanner* fit : fits) fit->Apply();
    const float titleBottom = rectOf(menu->Find("title")).first;
    const float hintBottom = rectOf(menu->Find("panelTutorial/hint")).first;
    for (const char* card : {"selectAbility/slot1", "selectAbility/slot2", "selectAbility/slot3"})
      EXPECT_LE(rectOf(menu->Find(card)).second, hintBottom) << card << " at " << screen.width << "x" << screen.height;
    for (const char* gift : {"giftAbility/frameGift1", "giftAbility/frameGift2"})
      EXPECT_LE(rectOf(menu->Find(gift)).second, titleBottom) << gift << " at " << screen.width << "x" << screen.height;
  }
}

// Every choice the player pays for by watching an advertisement says so with the AD badge.
TEST_F(ScreenLayoutTest, EveryChoicePaidByAnAdvertisementCarriesTheAdBadge) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  engine::Transform* ui = UIManager::Instance()->transform();
  struct Paid {
    const char* screen;
    const char* button;
  };
  for (const Paid paid : {Paid{"RevivalMenu", "btnRevival"}, Paid{"PopUpTryItem", "btnTryCar"},
                          Paid{"PopUpTryItem", "btnTryHero"}, Paid{"WinMenu", "btnClaim"}}) {
    SCOPED_TRACE(std::string(paid.screen) + "/" + paid.button);
    engine::Transform* screen = ui->Find(paid.screen);
    ASSERT_NE(screen, nullptr);
    std::vector<engine::UIButton*> buttons;
    screen->gameObject()->GetComponentsInChildren(buttons, true);
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](engine::UIButton* b) { return b->gameObject()->name() == paid.button; });
    ASSERT_NE(it, buttons.end());
    engine::Transform* badge = (*it)->transform()->Find("iconAds");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
  }
}

}  // namespace

namespace {

engine::Rect ScreenRect(const engine::Transform* t) {
  engine::Vector2 c[4];
  EXPECT_TRUE(t->gameObject()->GetComponent<engine::RectTransform>()->GetScreenCorners(c));
  const engine::Vector2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The first level's aiming hint freezes the fight to explain it: its card sits under the field
// the enemies use, clear of the skill buttons and of the banner, on every screen shape.
TEST_F(ScreenLayoutTest, TheAimingHintLeavesTheFieldTheSkillsAndTheBannerInView) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  auto* ui = UIManager::Instance()->gameObject();
  auto* menu = ui->GetComponentInChildren<TutorialStartMenu>(true);
  ASSERT_NE(menu, nullptr);
  const engine::Transform* card = menu->transform()->Find("Panel");
  ASSERT_NE(card, nullptr);
  auto* hud = ui->GetComponentInChildren<Hud>(true);
  for (const Screen screen : {Screen{1920, 1080}, Screen{1440, 1080}, Screen{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    engine::Screen::SetResolution(screen.width, screen.height);
    const engine::Rect r = ScreenRect(card);
    EXPECT_GE(r.yMin(), ScreenLayout::kBannerBand * static_cast<float>(screen.height));
    EXPECT_GE(r.xMin(), 0.f);
    EXPECT_LE(r.xMax(), static_cast<float>(screen.width));
    for (const SkillBtn* skill : {hud->skillBtn1.Get(), hud->skillBtn2.Get()})
      EXPECT_FALSE(Overlap(r, ScreenRect(skill->transform()))) << "over a skill button";
    EXPECT_TRUE(r.Contains(ScreenRect(menu->btnOk->transform()).center())) << "the OK button is off its card";
  }
  // Over the field, the lowest the enemies come is z = -4 (burrowers surface and fliers hover
  // there, content/scenes/normal.json); the card stays under that line, with half a unit to spare.
  engine::Screen::SetResolution(1920, 1080);
  const engine::Rect r = ScreenRect(card);
  int checked = 0;
  for (float x = -20.f; x <= 20.f; x += 0.5f) {
    const engine::Vector3 lane = engine::Camera::main()->WorldToScreenPoint({x, 0.f, -4.5f});
    if (lane.x < r.xMin() || lane.x > r.xMax()) continue;
    ++checked;
    EXPECT_GT(lane.y, r.yMax()) << "the card covers the field at x = " << x;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
