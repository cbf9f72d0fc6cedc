// The view manager: history, re-opening the current screen, the back key per screen, the notice
// overlay beside the history, the hit flash's timer and the start of a play scene's UI.

#include <gtest/gtest.h>

#include "ShellTestKit.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PopUpNotice.h"
#include "game/ui/shell/PopUpNoticeNew.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/SettingMenu.h"
#include "game/ui/shell/WinMenu.h"

namespace {

using shell_test::ShellTest;

// A screen that counts its showings and hidings.
class CountingView : public View {
 public:
  int shown = 0;
  int hidden = 0;
  void OnEnable() override { ++shown; }
  void OnDisable() override { ++hidden; }
};
class OtherView : public CountingView {};

class ViewManagerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    {
      engine::BuildScope scope(engine);
      engine::GameObject* root = engine.CreateGameObject("UIRoot");
      a = MakeView<CountingView>(root, "A");
      b = MakeView<OtherView>(root, "B");
      manager = root->AddComponent<UIManager>();
    }
    engine.Tick(dt);
  }
  template <class T>
  T* MakeView(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine.CreateGameObject(name, root->transform());
    T* view = go->AddComponent<T>();
    go->SetActive(false);
    return view;
  }
  CountingView* a = nullptr;
  OtherView* b = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(ViewManagerTest, HistoryReturnsToTheScreenBelowAndStopsWhenEmpty) {
  ASSERT_EQ(manager->m_Views.size(), 2u);
  EXPECT_EQ(manager->m_CurrentView.Get(), nullptr);

  manager->Show<CountingView>(true, false);  // first match in scene order: A (B derives from it too)
  EXPECT_EQ(manager->m_CurrentView.Get(), a);
  EXPECT_TRUE(manager->m_History.empty());  // the first opening hides nothing
  manager->Show<OtherView>(true, false);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  ASSERT_EQ(manager->m_History.size(), 1u);

  manager->GoBack();
  EXPECT_EQ(manager->m_CurrentView.Get(), a);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(manager->m_History.empty());  // the screen left is not remembered

  manager->GoBack();
  EXPECT_EQ(manager->m_CurrentView.Get(), a);
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(ViewManagerTest, ReopeningTheCurrentScreenRunsBothHandlersAndStacksIt) {
  manager->Show<OtherView>(true, false);
  manager->Show<OtherView>(true, false);
  EXPECT_EQ(b->shown, 2);
  EXPECT_EQ(b->hidden, 1);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  ASSERT_EQ(manager->m_History.size(), 1u);
  EXPECT_EQ(manager->m_History.back().Get(), b);
}

TEST_F(ViewManagerTest, ClearedHistoryAndMissingTypesDoNothing) {
  manager->Show<CountingView>(true, false);
  manager->Show<OtherView>(true, false);
  manager->ClearHistoryBtn();
  manager->GoBack();
  EXPECT_EQ(manager->m_CurrentView.Get(), b);

  manager->Show<PauseMenu>(true, false);
  EXPECT_EQ(manager->GetView<PauseMenu>(), nullptr);
  EXPECT_EQ(manager->m_CurrentView.Get(), b);
  EXPECT_TRUE(manager->m_History.empty());
}

TEST_F(ViewManagerTest, SplashFollowsEachOpeningAndGoBackHidesIt) {
  engine::GameObject* splash = engine.CreateGameObject("Splash");
  manager->splashBg = splash;
  manager->Show(a, true, true);
  EXPECT_TRUE(splash->activeSelf());
  manager->Show<OtherView>(true, false);
  EXPECT_FALSE(splash->activeSelf());
  manager->Show(a, true, true);
  manager->GoBack();
  EXPECT_FALSE(splash->activeSelf());
}

TEST_F(ShellTest, BackKeyClosesOnlyShopSettingsPauseAndNoticeScreens) {
  BuildUi(false);
  struct Case {
    const char* name;
    void (*open)(UIManager*);
    bool closes;
  };
  const Case cases[] = {
      {"SettingMenu", [](UIManager* m) { m->Show<SettingMenu>(true, false); }, true},
      {"PauseMenu", [](UIManager* m) { m->Show<PauseMenu>(true, false); }, true},
      {"PopUpNotice", [](UIManager* m) { m->Show<PopUpNotice>(true, false); }, true},
      {"PopUpRate", [](UIManager* m) { m->Show<PopUpRate>(true, false); }, false},
      {"WinMenu", [](UIManager* m) { m->Show<WinMenu>(true, false); }, false},
      {"RevivalMenu", [](UIManager* m) { m->Show<RevivalMenu>(true, false); }, false},
  };
  auto& input = engine.System<engine::InputSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->ClearHistoryBtn();
    ui->Show<MainMenu>(true, false);
    View* home = ui->m_CurrentView.Get();
    c.open(ui);
    View* opened = ui->m_CurrentView.Get();
    input.PressKey(engine::KeyCode::Escape);
    engine.Tick(dt);
    EXPECT_EQ(ui->m_CurrentView.Get(), c.closes ? home : opened);
    // Still held: on the home screen the key does nothing more.
    engine.Tick(dt);
    EXPECT_EQ(ui->m_CurrentView.Get(), c.closes ? home : opened);
    input.ReleaseKey(engine::KeyCode::Escape);
    engine.Tick(dt);
  }
  EXPECT_EQ(engine.timeScale(), 1.f);  // every freezing screen closed restored the clock
}

TEST_F(ShellTest, NoticeOverlayLeavesScreensAloneAndShowsOnlyItsReward) {
  BuildUi(false);
  static int coinPosts = 0;
  coinPosts = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::CHANGE_COIN, EventListener::FromFunction([](engine::Component*, void*) { ++coinPosts; }));
  ui->Show<MainMenu>(true, false);
  ui->Show<SettingMenu>(true, false);
  View* current = ui->m_CurrentView.Get();

  ui->ShowPopUpNotice("Not Enought Gold !");
  EXPECT_EQ(ui->m_CurrentView.Get(), current);
  EXPECT_EQ(ui->m_History.size(), 1u);
  EXPECT_TRUE(Visible("PopUpNoticeNew/panelText"));
  EXPECT_FALSE(Visible("PopUpNoticeNew/panelReward"));
  EXPECT_EQ(ui->popUpNoticeNew->textCotain->text, "Not Enought Gold !");

  ui->ShowPopUpReward(RewardType::gun2);
  ui->ShowPopUpReward(RewardType::gun3);
  EXPECT_FALSE(Visible("PopUpNoticeNew/panelText"));
  for (const char* picture : {"gun2", "char3", "car2"})
    EXPECT_FALSE(Visible(std::string("PopUpNoticeNew/panelReward/") + picture)) << picture;
  EXPECT_TRUE(Visible("PopUpNoticeNew/panelReward/gun3"));
  EXPECT_EQ(coinPosts, 3);

  EXPECT_TRUE(Press("PopUpNoticeNew/btnClose"));
  EXPECT_FALSE(Visible("PopUpNoticeNew"));
  ui->ShowPopUpNotice("again");
  EXPECT_TRUE(Press("PopUpNoticeNew/btnClose"));  // the close button keeps working after a hide
  EXPECT_FALSE(Visible("PopUpNoticeNew"));
  EXPECT_EQ(ui->m_CurrentView.Get(), current);
}

TEST_F(ShellTest, HitFlashKeepsItsFirstTimerOnRealTime) {
  BuildUi(false);
  engine.SetTimeScale(0.f);
  ui->ShowTakeDameSplash(0.5f);
  Run(0.3f);
  ui->ShowTakeDameSplash(0.5f);  // already showing: no new timer
  Run(0.16f);
  EXPECT_TRUE(Visible("TakeDameSplash"));
  Run(0.1f);
  EXPECT_FALSE(Visible("TakeDameSplash"));
}

TEST_F(ShellTest, StartHidesEveryScreenAndOverlayAndRoutesAdNotices) {
  BuildUi(false);
  EXPECT_NE(ui->GetView<MainMenu>(), nullptr);
  EXPECT_NE(ui->GetView<PopUpNotice>(), nullptr);
  EXPECT_GE(ui->m_Views.size(), 12u);
  for (const engine::Ref<View>& view : ui->m_Views) EXPECT_FALSE(view->gameObject()->activeSelf()) << view->name();
  EXPECT_FALSE(Visible("PopUpNoticeNew"));
  EXPECT_FALSE(Visible("ToolBox"));
  ui->ShowAndHideTool();
  EXPECT_TRUE(Visible("ToolBox"));

  mediation->rewardedReady = false;
  ads->ShowRewardedAd([](int) {}, "Revival");
  EXPECT_TRUE(Visible("PopUpNoticeNew/panelText"));
  EXPECT_EQ(ui->popUpNoticeNew->textCotain->text, "No Ad to load !");
}

TEST_F(ShellTest, GoldModeInASceneWithoutAGoldRunStartsTheNormalRun) {
  SettingsKeys::isShowTutorialStartGame.Set();
  DynamicValue::selectMode = TypeGameMode::gold;
  gm = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
  BuildUi(false);
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::normal);
  EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);
}

TEST_F(ShellTest, AManagerMadeOnDemandDoesNotRestartTheRun) {
  SettingsKeys::isShowTutorialStartGame.Set();  // a restart would put the state back to StartGame
  gm = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->State = GameState::StartLevel;
  UIManager* made = UIManager::Instance();
  ASSERT_NE(made, nullptr);
  engine.Tick(dt);
  EXPECT_EQ(gm->State, GameState::StartLevel);
}

// Every button a player or the bot can press on each screen lies inside the screen once the
// screen's entrance has played.
TEST_F(ShellTest, EveryShownButtonLiesOnTheScreen) {
  BuildUi();
  GameData::userData.curentLevelNum = 12;  // every level-dependent button shown
  std::vector<View*> views;
  for (const engine::Ref<View>& v : ui->m_Views) views.push_back(v.Get());
  for (View* view : views) {
    SCOPED_TRACE(view->gameObject()->name());
    ui->Show(view, true, false);
    Run(1.f);
    if (ui->m_CurrentView.Get() != view) continue;  // left at once (the trial popup)
    std::vector<engine::UIButton*> buttons;
    view->gameObject()->GetComponentsInChildren(buttons);
    for (engine::UIButton* button : buttons) {
      engine::Vector2 corners[4];
      ASSERT_TRUE(button->gameObject()->GetComponent<engine::RectTransform>()->GetScreenCorners(corners));
      for (const engine::Vector2& c : corners) {
        EXPECT_GE(c.x, -0.5f) << button->gameObject()->name();
        EXPECT_LE(c.x, 1920.5f) << button->gameObject()->name();
        EXPECT_GE(c.y, -0.5f) << button->gameObject()->name();
        EXPECT_LE(c.y, 1080.5f) << button->gameObject()->name();
      }
    }
  }
}

}  // namespace
