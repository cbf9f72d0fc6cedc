// Start of the game: content checked first, the loading scene, then the normal play scene built
// from its layout, coming up on the first-launch tutorial or on the home screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FlowTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/allies/SupportMain.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/core/TrainStation.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/NormalSceneLayout.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PopUpNoticeNew.h"
#include "game/ui/shell/TutorialStartMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/FixCamera.h"

namespace {

namespace fs = std::filesystem;

// Derives from GameTest rather than FlowTest, because FlowTest opens a store and loads content
// itself, and here that work belongs to GameBoot::Start. Each test gets its own profile folder,
// which it may fill before booting.
class BootTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    profile = testsupport::UniquePath("flow_boot");
    // The store is closed before its folder is removed, since some platforms refuse to delete a
    // file that is still open. TearDown keeps the same order.
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
    GameData::userData = UserData();
  }
  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();  // the content check installed the shipped layers
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
  }
  // Past the start-up scene (its consent and bar are tested on their own), into the loading scene.
  bool Boot(const fs::path& content, std::string& error) {
    return GameBoot::Start(engine, GameBoot::Options{content, profile, GameBoot::kLoadingScene}, error);
  }
  // A profile that has seen the start tutorial, booted on the shipped content.
  void BootPastTheTutorial() {
    std::string error;
    // Opens the same file that the boot will use, so the flag set next is found there. Anything a
    // test stored in it earlier stays. A failed assertion only leaves this helper, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
    SettingsKeys::isShowTutorialStartGame.Set();
    ASSERT_TRUE(Boot(RW_CONTENT_DIR, error)) << error;
  }

  fs::path profile;
};

TEST_F(BootTest, HomeScreenComesUpAfterTheLoadingScene) {
  ASSERT_NO_FATAL_FAILURE(BootPastTheTutorial());
  // A tenth of a second is far short of the two-second bar, so the loading scene must still be
  // active and no GameManager may exist.
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kLoadingScene);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  LoadingScene* loading = engine.FindObjectOfType<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  // The two-second bar moves a hundredth per frame of 0.02 s.
  for (int i = 0; i < 200 && loading->imgLoading->fillAmount() < 0.495f; ++i) engine.Tick(0.02f);
  // The loop's limit of 0.495 lies midway between the steps 0.49 and 0.50, so rounding cannot end
  // it a frame early. The tolerance of 0.006 is smaller than one step.
  EXPECT_NEAR(loading->imgLoading->fillAmount(), 0.5f, 0.006f);
  EXPECT_EQ(loading->percentLoaded->text, "50 %");
  // The car moves in line with the bar, so at half fill it should be midway between p1 and p2.
  const engine::Vector3 car = loading->carAnim->position();
  EXPECT_NEAR(car.x, (loading->p1.x + loading->p2.x) * 0.5f, 1e-2f);
  // It drives just above the bar, on screen (overlay world points are screen pixels).
  engine::Vector3 bar[4];
  // Of the four corners, 0 gives the left edge, 2 the right edge and 1 the top.
  engine::RectTransform::Ensure(loading->imgLoading->gameObject())->GetWorldCorners(bar);
  EXPECT_NEAR(loading->p1.x, bar[0].x, 1.f);
  EXPECT_NEAR(loading->p2.x, bar[2].x, 1.f);
  EXPECT_GT(car.y, bar[1].y);
  EXPECT_LT(car.y, static_cast<float>(engine::Screen::height()));
  // About one second of the bar is left, so 1.3 s finishes it with some frames to spare for the
  // play scene.
  Run(1.3f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->State, GameState::StartGame);
  EXPECT_NE(UIManager::Instance()->CurrentView<MainMenu>(), nullptr);
  ASSERT_TRUE(gm->trainBase);
  EXPECT_EQ(gm->trainBase->currHp, GameData::userData.Train.TrainHp);
  // On the home screen the station already stands at its stop; it has not driven off.
  EXPECT_FLOAT_EQ(gm->trainStation->transform()->position().x, gm->trainStation->Xstation);
  EXPECT_FALSE(DynamicValue::openDailyRw);  // the cold start's daily check ran on the home screen
}

TEST_F(BootTest, ReturningHomeFromAGoldRunLoadsTheNormalPlayScene) {
  ASSERT_NO_FATAL_FAILURE(BootPastTheTutorial());
  // The two-second bar plus half a second for the play scene to come up.
  Run(2.5f);
  ASSERT_NE(GameManager::Instance(), nullptr);
  // As the gold run leaves: the mode is put back before the loading scene picks the play scene.
  DynamicValue::selectMode = TypeGameMode::gold;
  GameManager::Instance()->GoHome();
  // Short enough to look at the mode while the loading scene is still active, before it picks the
  // next scene.
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kLoadingScene);
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::normal);
  Run(2.2f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_NE(UIManager::Instance()->CurrentView<MainMenu>(), nullptr);
}

// Every instance the layout lists is ready in its pool when the play scene comes up, and again
// (not twice, not gone with the old scene) after the scene is loaded anew.
TEST_F(BootTest, ThePlaySceneBuildsThePoolInstancesItsLayoutLists) {
  // The test reads the layout itself, so the expected counts follow the content and need no change
  // here when the content does.
  NormalSceneLayout layout;
  ContentIssues issues;
  ASSERT_TRUE(NormalSceneLayout::Load(fs::path(RW_CONTENT_DIR) / "scenes/normal.json", layout, issues));
  // With an empty list expectReady would pass without checking anything.
  ASSERT_FALSE(layout.pools.empty());
  ASSERT_NO_FATAL_FAILURE(BootPastTheTutorial());
  Run(2.5f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  auto expectReady = [&](const char* when) {
    for (const PoolPreload& p : layout.pools) {
      EXPECT_TRUE(engine::Prefabs::Exists(p.prefab)) << p.prefab;
      // Only free instances count, so an instance already taken out of its pool at this point
      // would fail the check as well.
      EXPECT_EQ(engine::Pools::Get(p.pool).freeCount(p.prefab), p.count) << when << ": " << p.pool << " " << p.prefab;
    }
  };
  expectReady("first build");
  GameManager::Instance()->GoHome();
  Run(2.3f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  expectReady("built again");
}

// Visible width is twice the orthographic size times the aspect. To see as much at 4:3 as at 16:9,
// the size has to grow by (16/9) / (4/3), which is 4/3.
TEST_F(BootTest, NarrowerScreensSeeAtLeastAsWideAFieldWithTheTrainInIt) {
  ASSERT_NO_FATAL_FAILURE(BootPastTheTutorial());
  Run(2.5f);
  ASSERT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kNormalScene);
  FixCamera* fit = engine.FindObjectOfType<FixCamera>();
  ASSERT_NE(fit, nullptr);
  engine::Camera* camera = fit->mainCamera.Get();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 train = GameManager::Instance()->trainBase->transform()->position();
  float widescreenWidth = 0.f;
  // The widest aspect must stay first, because its pass sets the width that the others are
  // measured against.
  for (float aspect : {16.f / 9.f, 1.5f, 4.f / 3.f}) {
    SCOPED_TRACE(aspect);
    camera->SetAspect(aspect);
    fit->ApplyAspect(aspect);
    const float width = 2.f * camera->orthographicSize * aspect;
    if (widescreenWidth == 0.f) widescreenWidth = width;
    // Two percent of slack is allowed against the widescreen width.
    EXPECT_GE(width, widescreenWidth * 0.98f);
    const engine::Vector3 seen = camera->WorldToViewportPoint(train);
    // Viewport x runs from 0 at the left edge to 1 at the right, so the train's position must lie
    // strictly between them.
    EXPECT_GT(seen.x, 0.f);
    EXPECT_LT(seen.x, 1.f);
  }
  camera->ResetAspect();
}

TEST_F(BootTest, FirstLaunchPlaysTheTutorialStartIntoTheLevel) {
  std::string error;
  // Boots directly on an empty profile. The helper would set the tutorial flag and lead to the
  // home screen instead.
  ASSERT_TRUE(Boot(RW_CONTENT_DIR, error)) << error;
  Run(2.3f);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(DynamicValue::inTutorial);
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::DiagonalShot);
  EXPECT_TRUE(GameData::userData.listSupportUnlocked.empty());
  EXPECT_NE(UIManager::Instance()->CurrentView<Hud>(), nullptr)
      << (UIManager::Instance()->m_CurrentView ? UIManager::Instance()->m_CurrentView->gameObject()->name() : "none");
  // The Hud is already showing, but the level has not started yet.
  EXPECT_EQ(gm->State, GameState::StartGame);
  // The main character boards, the train drives out and the level starts.
  for (int i = 0; i < 1000 && gm->State != GameState::StartLevel; ++i) engine.Tick(0.02f);
  // The loop gives up after 1000 frames, which is 20 s of game time, so this tells arrival from
  // running out of time.
  ASSERT_EQ(gm->State, GameState::StartLevel);
  // The train stands at its start point, the station is driving off.
  EXPECT_LT(glm::distance(gm->trainBase->transform()->position(), gm->trainBase->point_start_level->position()), 1e-3f);
  EXPECT_TRUE(gm->trainStation->goingOut());
  EXPECT_TRUE(DynamicValue::In_level);
  EXPECT_TRUE(DynamicValue::canShoot);
  // Together with the run below this brackets the menu's delay: absent 1.4 s after the level
  // start, present at 1.6 s.
  Run(1.4f);
  EXPECT_EQ(UIManager::Instance()->CurrentView<TutorialStartMenu>(), nullptr);
  Run(0.2f);
  EXPECT_NE(UIManager::Instance()->CurrentView<TutorialStartMenu>(), nullptr);
}

TEST_F(BootTest, InvalidContentIsRefusedWithTheFaultNamed) {
  // The copy lives inside the profile, so the shipped content stays untouched and TearDown removes
  // the damaged one.
  const fs::path content = profile / "content";
  // A recursive copy creates its target folder but not that folder's parent.
  fs::create_directories(profile);
  fs::copy(RW_CONTENT_DIR, content, fs::copy_options::recursive);
  { std::ofstream(content / "scenes" / "normal.json") << R"({"camera": {}})"; }
  std::string error;
  EXPECT_FALSE(Boot(content, error));
  // The message must name both the file and the member at fault.
  EXPECT_NE(error.find("normal.json"), std::string::npos) << error;
  EXPECT_NE(error.find("camera.position: missing"), std::string::npos) << error;

  // Puts the valid scene file back, so the second refusal can only come from the level file.
  fs::copy(fs::path(RW_CONTENT_DIR) / "scenes" / "normal.json", content / "scenes" / "normal.json",
           fs::copy_options::overwrite_existing);
  { std::ofstream(content / "levels" / "level_03.json") << "[{\"type\": 9}]"; }
  // Emptied so that the next search cannot match text from the first refusal.
  error.clear();
  EXPECT_FALSE(Boot(content, error));
  EXPECT_NE(error.find("level_03.json"), std::string::npos) << error;
  // No scene is active after either refused start.
  EXPECT_EQ(engine.scenes().activeBuildIndex(), -1);
}

// Asks only for the scene choice and loads nothing. Either outcome is accepted in gold mode,
// depending on whether a gold scene is registered, but the fallback has to be logged.
TEST_F(BootTest, TheGoldModeLoadsItsSceneOrFallsBackToTheNormalOne) {
  DynamicValue::selectMode = TypeGameMode::normal;
  EXPECT_EQ(LoadingScene::PlaySceneIndex(), GameBoot::kNormalScene);
  DynamicValue::selectMode = TypeGameMode::gold;
  // Capturing starts before the call that may write the message.
  engine::LogCapture log;
  if (engine::SceneManager::IsRegistered(GameBoot::kGoldScene)) {
    EXPECT_EQ(LoadingScene::PlaySceneIndex(), GameBoot::kGoldScene);
  } else {
    EXPECT_EQ(LoadingScene::PlaySceneIndex(), GameBoot::kNormalScene);
    EXPECT_TRUE(log.Contains("gold play scene is not available"));
  }
}

TEST_F(BootTest, AStoreSetAsideAtStartIsToldOnTheHomeScreen) {
  fs::create_directories(profile);
  // These 4096 equal bytes lack the header that every SQLite file begins with, so the store cannot
  // be opened as a database. The temporary stream closes at the end of the statement, before Boot
  // reads the file.
  std::ofstream(profile / "prefs.sqlite", std::ios::binary) << std::string(4096, '\x7f');
  std::string error;
  // An unreadable store must not stop the start; it is set aside and the boot still succeeds.
  ASSERT_TRUE(Boot(RW_CONTENT_DIR, error)) << error;
  EXPECT_FALSE(engine::PlayerPrefs::setAside().empty());
  // Set after Boot, because the damaged file could not carry the flag, and still ahead of the play
  // scene, which comes about two seconds later.
  SettingsKeys::isShowTutorialStartGame.Set();  // straight to the home screen
  Run(2.5f);
  ASSERT_NE(UIManager::Instance()->CurrentView<MainMenu>(), nullptr);
  PopUpNoticeNew* notice = UIManager::Instance()->popUpNoticeNew.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->textCotain->text, SettingsKeys::kStoreSetAside);
}

TEST_F(BootTest, ARepairedSaveIsToldOnceOnTheHomeScreen) {
  ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
  // One bad member, a negative coin count, beside a good one, level 4. The repair should lose only
  // the first.
  engine::PlayerPrefs::SetString("userdata", R"({"coin":-5,"curentLevelNum":4})");
  // The helper opens the same file again, so the record written above is what the boot reads.
  ASSERT_NO_FATAL_FAILURE(BootPastTheTutorial());
  Run(2.5f);
  ASSERT_NE(UIManager::Instance()->CurrentView<MainMenu>(), nullptr);
  EXPECT_EQ(GameData::userData.curentLevelNum, 4) << "the sound member is kept";
  PopUpNoticeNew* notice = UIManager::Instance()->popUpNoticeNew.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  EXPECT_EQ(notice->textCotain->text, SettingsKeys::kSaveRepaired);
  // The stored notice is gone once shown, so a later start finds nothing to tell.
  EXPECT_FALSE(SettingsKeys::saveNotice.Exists()) << "told once";
}

}  // namespace
