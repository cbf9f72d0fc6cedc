// The screens of the play scene as the game builds them keep every button out of the banner
// advertisement's strip at the bottom of the screen, on the narrowest, the usual and the widest
// screens the game lays out for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/flow/RoadScene.h"
#include "game/scenes/FitAboveBanner.h"
#include "game/scenes/ScreenLayout.h"

namespace {

std::string PathOf(const engine::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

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
  struct Screen {
    int width, height;
  };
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

}  // namespace
