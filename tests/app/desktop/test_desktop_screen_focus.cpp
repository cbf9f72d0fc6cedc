// Tab, Shift+Tab and the arrows on the game's own screens, built from the shipped content, on the
// narrowest, the usual and the widest screens: each screen's focus cycle holds every button the
// player can press on it, once, in reading order, and nothing from a screen it covers; the arrows
// reach every one of them too.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/Painter.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiView.h"
#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/flow/RoadScene.h"
#include "game/scenes/GameBoot.h"
#include "game/services/PopupGDPR.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/PopUpTryItem.h"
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
#include "game/ui/shell/TutorialStartMenu.h"

namespace desktop {
namespace {

// The surface is as wide as the widest screen; each case draws on its own part of it.
constexpr int kSurfaceWidth = 2520, kSurfaceHeight = 1080;

struct Aspect {
  const char* name;
  int width, height;
};
constexpr Aspect kAspects[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}};

SDL_Event Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

std::string PathOf(const engine::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

class ScreenFocusTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSurfaceWidth, kSurfaceHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<Painter>(renderer_);
    text_ = std::make_unique<TextCache>(renderer_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  void TearDown() override {
    engine::Screen::SetResolution(1920, 1080);
    text_.reset();
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    RoadTest::TearDown();
  }

  void UseScreen(const Aspect& aspect) {
    aspect_ = aspect;
    engine::Screen::SetResolution(aspect.width, aspect.height);
  }
  // What the front end's overlay pass offers the focus this frame.
  std::vector<ReachableButton> Reachable() {
    UiView ui(*text_);
    ui.Draw(engine, *painter_, FitView(aspect_.width, aspect_.height), UiView::Pass::Overlay);
    return ui.reachable();
  }
  // The checks of the file's comment, for the screen under `root` as it is drawn now.
  void ExpectFocusReachesEveryButton(const engine::GameObject* root);
  // Starting from the first button Tab gives, the arrow keys (sent to the front end's own input
  // router) reach every button; each arrow moves the focus its way, or round in reading order at
  // the edge.
  void ExpectArrowsReachEveryButton(const std::vector<ReachableButton>& reachable);

  Aspect aspect_ = kAspects[0];

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextCache> text_;
};

PixelRect RectOf(const std::vector<ReachableButton>& b, int i) { return b[static_cast<size_t>(i)].rect; }

void ScreenFocusTest::ExpectFocusReachesEveryButton(const engine::GameObject* root) {
  std::vector<engine::UIButton*> own;
  root->GetComponentsInChildren(own, false);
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
  ExpectArrowsReachEveryButton(reachable);
}

void ScreenFocusTest::ExpectArrowsReachEveryButton(const std::vector<ReachableButton>& reachable) {
  const int n = static_cast<int>(reachable.size());
  if (n == 0) return;
  AdOverlay ads;
  InputRouter router(engine, ads);
  router.SetView(FitView(aspect_.width, aspect_.height));
  router.SetReachable(&reachable);
  const auto index = [&](const engine::UIButton* b) {
    for (int i = 0; i < n; ++i)
      if (reachable[static_cast<size_t>(i)].button.Get() == b) return i;
    return -1;
  };
  const auto press = [&](SDL_Keycode key) {
    router.HandleEvent(Key(key, true), false, false);
    router.HandleEvent(Key(key, false), false, false);
    return index(router.focused());
  };
  // Focus on button `i` the way a player gets there: Tab until it has it.
  const auto focusOn = [&](int i) {
    for (int k = 0; k <= n && index(router.focused()) != i; ++k) press(SDLK_TAB);
    return index(router.focused()) == i;
  };
  struct Arrow {
    SDL_Keycode key;
    float dx, dy;  // window pixels, y down
  };
  const Arrow arrows[] = {{SDLK_RIGHT, 1.f, 0.f}, {SDLK_LEFT, -1.f, 0.f}, {SDLK_DOWN, 0.f, 1.f}, {SDLK_UP, 0.f, -1.f}};
  std::vector<bool> seen(static_cast<size_t>(n), false);
  std::vector<int> todo = {press(SDLK_TAB)};
  ASSERT_GE(todo.front(), 0) << "Tab gives nothing the focus";
  seen[static_cast<size_t>(todo.front())] = true;
  while (!todo.empty()) {
    const int from = todo.back();
    todo.pop_back();
    for (const Arrow& arrow : arrows) {
      ASSERT_TRUE(focusOn(from));
      const int to = press(arrow.key);
      ASSERT_GE(to, 0) << "an arrow took the focus off the screen";
      const PixelRect a = RectOf(reachable, from), b = RectOf(reachable, to);
      const float along =
          (b.x + b.w * 0.5f - a.x - a.w * 0.5f) * arrow.dx + (b.y + b.h * 0.5f - a.y - a.h * 0.5f) * arrow.dy;
      const bool backwards = arrow.dx < 0.f || arrow.dy < 0.f;
      EXPECT_TRUE(along > 0.f || to == InputRouter::TabFocus(reachable, from, backwards))
          << PathOf(reachable[static_cast<size_t>(from)].button->transform()) << " -> "
          << PathOf(reachable[static_cast<size_t>(to)].button->transform());
      if (!seen[static_cast<size_t>(to)]) {
        seen[static_cast<size_t>(to)] = true;
        todo.push_back(to);
      }
    }
  }
  for (int i = 0; i < n; ++i)
    EXPECT_TRUE(seen[static_cast<size_t>(i)])
        << "no arrow leads to " << PathOf(reachable[static_cast<size_t>(i)].button->transform());
}

TEST_F(ScreenFocusTest, TabAndTheArrowsReachEveryButtonOfEachPlayScreenOnEveryScreenShape) {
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
  // The home screen as the window shows it, with its Quit button, on level 2 and past the level
  // that opens the upgrades and the gold mode (two buttons more).
  const auto homeAt = [ui](int level) {
    return [ui, level]() -> View* {
      const std::string platform = engine::Application::platform();
      engine::Application::SetPlatform("desktop");
      GameData::userData.curentLevelNum = level;
      ui->Show<MainMenu>();
      GameData::userData.curentLevelNum = 2;
      engine::Application::SetPlatform(platform);
      return ui->GetView<MainMenu>();
    };
  };
  // Offered once the third character has been bought.
  const auto tryItem = [ui]() -> View* {
    SettingsKeys::Buy_Character.Set(1);
    ui->Show<PopUpTryItem>();
    return ui->GetView<PopUpTryItem>();
  };
  struct Row {
    const char* screen;
    std::function<View*()> show;  // the screen it brought up
  };
  const std::vector<Row> rows = {
      {"home", homeAt(2)},
      {"home at level 5", homeAt(5)},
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
      {"try an item", tryItem},
      {"first-launch aiming hint", show.operator()<TutorialStartMenu>()},
  };
  for (const Aspect& aspect : kAspects) {
    UseScreen(aspect);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.screen) + " at " + aspect.name);
      View* shown = row.show();
      for (int i = 0; i < 60; ++i) engine.Tick(0.02f);  // openings and fades play out
      View* view = ui->CurrentView<View>();
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(view, shown);
      ExpectFocusReachesEveryButton(view->gameObject());
    }
  }
}

// The first start asks for advertising consent before anything else: its three buttons take the
// focus like any screen's. The loading bars that follow offer nothing to press.
TEST_F(ScreenFocusTest, TheConsentQuestionTakesTheFocusAndTheLoadingBarsOfferNone) {
  engine::Application::SetContentPath(RW_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(GameBoot::RegisterScenes(RW_CONTENT_DIR, error)) << error;
  engine.scenes().LoadScene(GameBoot::kStartupScene);
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  PopupGDPR* popup = engine::FindObjectOfType<PopupGDPR>();
  ASSERT_TRUE(popup && popup->gameObject()->activeInHierarchy());
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(aspect.name);
    UseScreen(aspect);
    engine.Tick(0.02f);
    ExpectFocusReachesEveryButton(popup->gameObject());
    EXPECT_EQ(Reachable().size(), 3u);
  }
  const auto noneAnywhere = [&](const char* what) {
    for (const Aspect& aspect : kAspects) {
      UseScreen(aspect);
      engine.Tick(0.02f);
      EXPECT_TRUE(Reachable().empty()) << what << " at " << aspect.name;
    }
  };
  ASSERT_TRUE(popup->btnAgree->Click());
  engine.Tick(0.02f);
  noneAnywhere("the start-up bar");
  // Home goes through the loading scene's bar.
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 20.f), 0.f);
  engine.Tick(0.02f);
  GameManager::Instance()->GoHome();
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kLoadingScene; }, 5.f), 0.f);
  noneAnywhere("the loading scene's bar");
}

}  // namespace
}  // namespace desktop
