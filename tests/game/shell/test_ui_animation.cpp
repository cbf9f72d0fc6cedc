// Panel entrance and exit on real time, cut-offs and cancellation; picture fitting; the icon
// flicker's two seconds.

#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/shell/FitPicture.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/ui/shell/SpriteRandomize.h"
#include "game/ui/shell/UiAnimation.h"

namespace {

class UiAnimationTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    engine::BuildScope scope(engine);
    engine::GameObject* panel = engine.CreateGameObject("Panel");
    engine::RectTransform::Ensure(panel);
    group = panel->AddComponent<engine::CanvasGroup>();
    anim = panel->AddComponent<UiAnimation>();
    engine::GameObject* items = engine.CreateGameObject("Items", panel->transform());
    for (int i = 0; i < 3; ++i) engine.CreateGameObject("Item", items->transform());
    anim->rootItem = items->transform();
  }
  float y() const { return anim->transform()->localPosition().y; }
  float itemScale(int i) const { return anim->rootItem->GetChild(i)->localScale().x; }

  engine::CanvasGroup* group = nullptr;
  UiAnimation* anim = nullptr;
};

TEST_F(UiAnimationTest, EntrancePlaysWhileTheGameIsFrozen) {
  engine.Tick(0.02f);
  engine.SetTimeScale(0.f);
  anim->PanelFadeIn();
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(y(), 1000.f);
  EXPECT_FLOAT_EQ(itemScale(2), 0.f);
  Run(0.12f);
  EXPECT_GT(itemScale(0), 0.f);        // the first item pops at once
  EXPECT_FLOAT_EQ(itemScale(2), 0.f);  // the last one waits its turn
  Run(0.7f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_NEAR(y(), 0.f, 1e-3f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(itemScale(i), 1.f) << i;
}

TEST_F(UiAnimationTest, ExitCutsTheEntranceAndSlidesFromTheCentre) {
  engine.Tick(0.02f);
  int done = 0;
  anim->PanelFadeIn();
  Run(0.1f);
  anim->PanelFadeOut([&] { ++done; });
  EXPECT_FLOAT_EQ(y(), 0.f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  Run(0.2f);
  EXPECT_GT(y(), 0.f);
  EXPECT_EQ(done, 0);
  Run(0.2f);
  EXPECT_NEAR(y(), 1000.f, 1e-2f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);  // it leaves by sliding, not fading
  EXPECT_EQ(done, 1);
}

TEST_F(UiAnimationTest, HidingDuringTheExitCancelsItsAction) {
  engine.Tick(0.02f);
  int done = 0;
  anim->PanelFadeOut([&] { ++done; });
  Run(0.1f);
  anim->gameObject()->SetActive(false);
  Run(0.5f);
  EXPECT_EQ(done, 0);
}

TEST(FitPictureTest, SizeKeepsTheSpriteAspect) {
  // A 2:1 picture on a portrait 1080 x 1920 screen.
  EXPECT_EQ(FitPicture::FitSize({200.f, 100.f}, {1080.f, 1920.f}, true), (engine::Vector2{3840.f, 1920.f}));
  EXPECT_EQ(FitPicture::FitSize({200.f, 100.f}, {1080.f, 1920.f}, false), (engine::Vector2{1080.f, 540.f}));
  EXPECT_EQ(FitPicture::FitSize({0.f, 100.f}, {1080.f, 1920.f}, true), (engine::Vector2{1080.f, 1920.f}));
}

TEST(SpriteRandomizeTest, FlickersForTwoSecondsOfRealTimeThenHandsOver) {
  engine::Engine engine;
  engine::GameObject* go = engine.CreateGameObject("Icon");
  engine::UIImage* image = go->AddComponent<engine::UIImage>();
  SpriteRandomize* flicker = go->AddComponent<SpriteRandomize>();
  flicker->sprites = {"a", "b", "c"};
  int ended = 0;
  flicker->onEndAnim = [&] { ++ended; };
  engine.SetTimeScale(0.f);
  flicker->StartRand();
  std::string seen;
  for (int i = 0; i < 95; ++i) {
    engine.Tick(0.02f);
    if (seen.find(image->sprite) == std::string::npos) seen += image->sprite;
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(ended, 0);
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(flicker->start);
  const std::string last = image->sprite;
  engine.Tick(0.02f);
  EXPECT_EQ(image->sprite, last);
}

// On an ability button, the flicker's end reveals the button's real icon.
TEST(SpriteRandomizeTest, TheEndRevealsTheAbilityButtonsIcon) {
  engine::Engine engine;
  engine::GameObject* go = engine.CreateGameObject("Slot");
  go->AddComponent<engine::UIImage>();
  auto* button = go->AddComponent<AbilityBtnHandel>();
  engine::GameObject* icon = engine.CreateGameObject("icon", go->transform());
  button->imgIcon = icon->AddComponent<engine::UIImage>();
  icon->SetActive(false);
  SpriteRandomize* flicker = go->AddComponent<SpriteRandomize>();
  flicker->sprites = {"a", "b"};
  flicker->StartRand();
  for (int i = 0; i < 95; ++i) engine.Tick(0.02f);
  EXPECT_FALSE(icon->activeSelf());
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  EXPECT_TRUE(icon->activeSelf());
}

}  // namespace
