// Tab and Shift+Tab on the play scene's own screens, built from the shipped content: each screen's
// focus cycle holds every button the player can press on it, once, in reading order, and nothing
// from a screen it covers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/InputRouter.h"
#include "app/desktop/Painter.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiView.h"
#include "engine/ui/UIButton.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/flow/RoadScene.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/progression/ShopMenu.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/EndLevelMenu.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PopUpNotice.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/SettingMenu.h"

namespace desktop {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

std::string PathOf(const engine::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

class ScreenFocusTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    text_ = std::make_unique<TextCache>(renderer_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  void TearDown() override {
    text_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    RoadTest::TearDown();
  }

  // What the front end's overlay pass offers the focus this frame.
  std::vector<ReachableButton> Reachable() {
    UiView ui(*text_);
    ui.Draw(engine, *painter_, FitView(kWidth, kHeight), UiView::Pass::Overlay);
    return ui.reachable();
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextCache> text_;
};

PixelRect RectOf(const std::vector<ReachableButton>& b, int i) { return b[static_cast<size_t>(i)].rect; }

TEST_F(ScreenFocusTest, TabReachesEveryButtonOfEachScreenOnceInReadingOrderAndShiftTabReverses) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  UIManager* ui = UIManager::Instance();
  const auto show = [ui]<class T>() -> std::function<View*()> {
    return [ui] {
      ui->Show<T>();
      return ui->GetView<T>();
    };
  };
  const auto shop = [ui](ShopTap tap) {
    return [ui, tap]() -> View* {
      ui->Show<ShopMenu>();
      ui->CurrentView<ShopMenu>()->ChangeTap(tap);
      return ui->GetView<ShopMenu>();
    };
  };
  // The ability screen shows one of its two pages, as the stage that opens it says.
  const auto ability = [ui](GameState stage) {
    return [ui, stage]() -> View* {
      ui->Show<SelectAbilityMenu>();
      ui->CurrentView<SelectAbilityMenu>()->InitAbilityMenu(stage);
      return ui->GetView<SelectAbilityMenu>();
    };
  };
  struct Row {
    const char* screen;
    std::function<View*()> show;  // the screen it brought up
  };
  const std::vector<Row> rows = {
      {"home", show.operator()<MainMenu>()},
      {"settings", show.operator()<SettingMenu>()},
      {"upgrade", show.operator()<UpgradeMenu>()},
      {"shop: special offer", shop(ShopTap::special_offer)},
      {"shop: coins", shop(ShopTap::item_coin)},
      {"shop: skins", shop(ShopTap::skin)},
      {"daily calendar", show.operator()<DailyRewardMenu>()},
      {"hud", show.operator()<Hud>()},
      {"pause", show.operator()<PauseMenu>()},
      {"ability choice", ability(GameState::StartUp)},
      {"ability gift at the station", ability(GameState::FixTrain)},
      {"revival", show.operator()<RevivalMenu>()},
      {"win", show.operator()<EndLevelMenu>()},
      {"lose", show.operator()<LoseMenu>()},
      {"reward", show.operator()<RewardMenu>()},
      {"rate", show.operator()<PopUpRate>()},
      {"notice", show.operator()<PopUpNotice>()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    View* shown = row.show();
    for (int i = 0; i < 60; ++i) engine.Tick(0.02f);  // openings and fades play out
    View* view = ui->CurrentView<View>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view, shown);

    std::vector<engine::UIButton*> own;
    view->gameObject()->GetComponentsInChildren(own, false);
    std::set<const engine::UIButton*> expected;
    for (engine::UIButton* b : own)
      if (b->isActiveAndEnabled() && b->IsInteractable()) expected.insert(b);
    EXPECT_FALSE(expected.empty());

    const std::vector<ReachableButton> reachable = Reachable();
    std::set<const engine::UIButton*> offered;
    for (const ReachableButton& r : reachable) {
      offered.insert(r.button.Get());
      EXPECT_TRUE(expected.count(r.button.Get())) << "reached off this screen: " << PathOf(r.button->transform());
    }
    for (const engine::UIButton* b : expected)
      EXPECT_TRUE(offered.count(b)) << "never reached: " << PathOf(b->transform());

    // One forward cycle: each button once, never stepping back up a row or left within one.
    const int n = static_cast<int>(reachable.size());
    std::vector<int> forward;
    int at = -1;
    for (int k = 0; k < n; ++k) forward.push_back(at = InputRouter::TabFocus(reachable, at, false));
    EXPECT_EQ(std::set<int>(forward.begin(), forward.end()).size(), static_cast<size_t>(n));
    for (size_t k = 1; k < forward.size(); ++k) {
      const PixelRect a = RectOf(reachable, forward[k - 1]), b = RectOf(reachable, forward[k]);
      const bool sameRow = b.y < a.y + a.h && a.y < b.y + b.h;
      EXPECT_TRUE(sameRow ? b.x >= a.x : b.y >= a.y)
          << PathOf(reachable[static_cast<size_t>(forward[k - 1])].button->transform()) << " then "
          << PathOf(reachable[static_cast<size_t>(forward[k])].button->transform());
    }
    if (n > 0) {
      EXPECT_EQ(InputRouter::TabFocus(reachable, at, false), forward.front());  // wraps
    }
    // Shift+Tab from the first goes round the other way.
    at = n > 0 ? forward.front() : -1;
    for (int k = n - 1; k >= 1; --k) {
      at = InputRouter::TabFocus(reachable, at, true);
      EXPECT_EQ(at, forward[static_cast<size_t>(k)]);
    }
  }
}

}  // namespace
}  // namespace desktop
