// The general loader on two scenes of its own (no shipped scene carries it): the simulated bar
// fills by 90 % of its duration and only then lets a loaded scene come up; the real one shows
// the load's progress.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/ui/shell/LoadScene.h"

namespace {

constexpr int kLoaderScene = 40;  // out of the game's range; the next one is what it loads
constexpr int kNextScene = kLoaderScene + 1;

LoadScene* BuildLoader(engine::Engine& engine, bool fake) {
  engine::BuildScope scope(engine);
  engine::GameObject* root = engine::GameObject::Create("Loader");
  engine::RectTransform::Ensure(root);
  engine::GameObject* bar = engine::GameObject::Create("Slider", root->transform());
  engine::RectTransform::Ensure(bar);
  auto* slider = bar->AddComponent<engine::UISlider>();
  bar->SetActive(false);
  engine::GameObject* label = engine::GameObject::Create("Label", root->transform());
  engine::RectTransform::Ensure(label);
  engine::GameObject* car = engine::GameObject::Create("Car", root->transform());
  auto* loader = root->AddComponent<LoadScene>();
  loader->isFake = fake;
  loader->progressBar = slider;
  loader->percentLoaded = label->AddComponent<engine::UIText>();
  loader->carAnim = car->transform();
  loader->p1 = {0.f, 5.f, 0.f};
  loader->p2 = {100.f, 9.f, 0.f};
  return loader;
}

class LoadSceneTest : public ::testing::Test {
 protected:
  void Open(bool fake) {
    engine::SceneManager::Register(kLoaderScene, "Loader",
                                   [fake, this](engine::Engine& e) { loader = BuildLoader(e, fake); });
    engine::SceneManager::Register(kNextScene, "Next", [](engine::Engine& e) {
      engine::BuildScope scope(e);
      engine::GameObject::Create("NextSceneRoot");
    });
    engine.scenes().LoadScene(kLoaderScene);
    engine.Tick(0.02f);
    ASSERT_EQ(engine.scenes().activeBuildIndex(), kLoaderScene);
  }
  engine::Engine engine;
  LoadScene* loader = nullptr;
};

TEST_F(LoadSceneTest, TheSimulatedBarIsFullAfterNinetyPercentOfItsDurationAndThenTheNextSceneComesUp) {
  Open(true);
  engine::Ref<LoadScene> alive(loader);
  engine::UISlider* slider = loader->progressBar.Get();
  EXPECT_TRUE(slider->gameObject()->activeSelf());
  // Half of 2.7 s: half full, the car halfway.
  for (int i = 0; i < 67; ++i) engine.Tick(0.02f);
  EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
  EXPECT_NEAR(loader->carAnim->position().x, 50.f, 1.f);
  EXPECT_FLOAT_EQ(loader->carAnim->position().y, 5.f);
  EXPECT_EQ(loader->percentLoaded->text, "50 %");
  // Still filling at 2.6 s, although the next scene has long been loaded; full at 2.7 s.
  for (int i = 0; i < 300 && alive && slider->value() < 1.f; ++i) engine.Tick(0.02f);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(engine.time(), 2.72f, 0.03f);
  EXPECT_EQ(loader->percentLoaded->text, "100 %");
  for (int i = 0; i < 5 && alive; ++i) engine.Tick(0.02f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kNextScene);
  EXPECT_LE(engine.time(), 3.f);
}

TEST_F(LoadSceneTest, TheRealLoaderShowsTheLoadsProgressAndLetsItComeUp) {
  Open(false);
  engine.Tick(0.02f);
  EXPECT_EQ(loader->percentLoaded->text, "Loading : 100%");
  EXPECT_FLOAT_EQ(loader->progressBar->value(), 1.f);
  for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), kNextScene);
  EXPECT_EQ(LoadScene::RealProgressText(5.f / 9.f), "Loading : 55.55556%");
}

}  // namespace
