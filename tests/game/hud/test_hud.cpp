// The in-level HUD on the screen tree the play scene builds: the level-up routine, the phase
// strip, labels, skill buttons, hit flash, pet claim and the skill tutorial.

#include <gtest/gtest.h>

#include <string>

#include "../abilities/AbilityTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/AbilityScreens.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LevelProgess.h"
#include "game/ui/shell/PhaseProgess.h"
#include "game/ui/shell/ShowAtk.h"
#include "game/ui/shell/UIManager.h"

namespace {

// Builds a train, a gun, the game manager and the HUD with its ability menu under one canvas, then
// leaves the HUD as the current view. Tests act as the game does, by posting events or calling the
// HUD, and let time run before they read labels, fill amounts and active flags.
class HudTest : public abil_test::AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    train = MakeTrain();
    MakeGun(100, 10.f);
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    ui->AddComponent<engine::Canvas>();
    views = ui->AddComponent<UIManager>();
    hud = BuildHud(ui->transform());
    BuildSelectAbilityMenu(ui->transform());
    // Marks the start tutorial as already seen. Without this flag, showing the HUD leaves the
    // first skill button locked; the tutorial test deletes the flag to get that state.
    SettingsKeys::isShowTutorialStartGame.Set();
    engine.Tick(0.02f);  // the view manager collects its screens and starts the run
    // Has to follow the tick, because starting the run writes to the shared run state that these
    // tests need at its defaults.
    abil_test::ResetAbilityState();
    DynamicValue::inTutorial = false;
    views->Show<Hud>(true);
    ASSERT_EQ(views->CurrentView<Hud>(), hud);
  }
  void Post(EventID id) { EventDispatcher::Instance()->PostEvent(id, gm); }
  std::string Lv() const { return hud->LvEXP->text; }
  float Fill() const { return hud->expFill->fillAmount(); }
  bool PauseInteractable() const { return hud->pauseBtn->interactable; }

  TrainBase* train = nullptr;
  GameManager* gm = nullptr;
  UIManager* views = nullptr;
  Hud* hud = nullptr;
};

TEST_F(HudTest, ExperienceClaimRaisesTheRunLevelAndOpensTheChoiceOnce) {
  ASSERT_EQ(Hud::ExpOfLevel(0), 62);
  ASSERT_EQ(Hud::ExpOfLevel(1), 63);
  ASSERT_EQ(Hud::ExpOfLevel(2), 70);
  // The first level costs 63 and leaves 37. That is too little for another full level, yet the
  // routine still ends with one more rise, to level 2, where the bar stands at (70 - 37) / 70 =
  // 33/70.
  DynamicValue::Exp_In_Level = 100;
  Post(EventID::Claimed_exp);
  EXPECT_FALSE(PauseInteractable());
  // A fill lasts about a second of game time, so each run of 1.04 s carries the routine just past
  // one level. The pause button stays locked until the last fill is done.
  Run(1.04f);
  EXPECT_EQ(Lv(), "Lv 1");  // the full bar gives way at once to the next level's
  EXPECT_EQ(views->CurrentView<Hud>(), hud);

  Run(1.04f);
  EXPECT_EQ(Lv(), "Lv 2");
  EXPECT_NEAR(Fill(), 33.f / 70.f, 1e-4f);
  EXPECT_EQ(DynamicValue::Time_Up_Level, 2);
  EXPECT_TRUE(PauseInteractable());
  // The choice replaces the HUD as current view only now, after two rises; after the first one the
  // HUD was still current.
  SelectAbilityMenu* menu = views->CurrentView<SelectAbilityMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title->text, "You reach booster");
}

TEST_F(HudTest, LargeClaimFillsOncePerLevelAndOpensTheChoiceOnlyAfterTheLast) {
  // 300: level 0 -> 1 leaves 237, 1 -> 2 leaves 167, 2 -> 3 leaves 78, then 78 < 89 ends at 4.
  DynamicValue::Exp_In_Level = 300;
  Post(EventID::Claimed_exp);
  // The HUD must remain the current view through the first three levels. Opening the menu at any
  // of them would interrupt the fills still to come.
  for (const char* label : {"Lv 1", "Lv 2", "Lv 3"}) {
    Run(1.04f);
    EXPECT_EQ(Lv(), label);
    EXPECT_EQ(views->CurrentView<Hud>(), hud) << label;
  }
  Run(1.04f);
  EXPECT_EQ(Lv(), "Lv 4");
  // Level 4 needs 126 and 78 is left over, so the bar ends at 48/126, about 0.38.
  EXPECT_NEAR(Fill(), (126.f - 78.f) / 126.f, 1e-4f);
  EXPECT_NE(views->CurrentView<SelectAbilityMenu>(), nullptr);
}

TEST_F(HudTest, ClaimWithoutExperienceStillLevelsUpAndWaitsWhilePaused) {
  DynamicValue::Exp_In_Level = 0;
  Post(EventID::Claimed_exp);
  // The fill counts scaled time. Two seconds would be nearly enough for two fills, yet at scale
  // zero the label must stay at level 0. Once the scale is back, a single fill follows: even a
  // claim of nothing is worth one level.
  engine::Time::SetTimeScale(0.f);
  Run(2.f);
  EXPECT_EQ(Lv(), "Lv 0");
  engine::Time::SetTimeScale(1.f);
  Run(1.04f);
  EXPECT_EQ(Lv(), "Lv 1");
  EXPECT_NE(views->CurrentView<SelectAbilityMenu>(), nullptr);
}

TEST_F(HudTest, PhaseStripMarksStartStationEndAndBoss) {
  struct Marker {
    // The order matters: the case tables fill these flags by position, and the comparison below
    // lists the marker's own flags in the same order.
    bool start, end, boss, fix;
  };
  struct Case {
    const char* phases;
    std::vector<Marker> markers;
  };
  // Position and type decide the mark together. The first phase is the start. Type 2 is a station
  // in the middle of the level but the end when it comes last. Type 3 is marked as boss even in
  // last place, without the end mark. A plain phase in between gets no mark.
  const Case cases[] = {
      {R"([{"type":1},{"type":2},{"type":1},{"type":3}])",
       {{true, false, false, false},
        {false, false, false, true},
        {false, false, false, false},
        {false, false, true, false}}},
      {R"([{"type":1},{"type":1},{"type":2}])",
       {{true, false, false, false}, {false, false, false, false}, {false, true, false, false}}},
  };
  LevelProgess* strip = hud->levelProgess.Get();
  for (const Case& c : cases) {
    LevelData level;
    level.s = c.phases;
    // The same strip is built twice, first with four phases and then with three, so the second
    // pass also checks that the old markers give way.
    strip->Init(level);
    ASSERT_EQ(strip->listPhaseProgess.size(), c.markers.size()) << c.phases;
    for (size_t i = 0; i < c.markers.size(); ++i) {
      const PhaseProgess* m = strip->listPhaseProgess[i].Get();
      const Marker& want = c.markers[i];
      // The extra parentheses keep the commas inside the braces from being read as separate macro
      // arguments. Comparing all four flags at once also catches a marker that has a second flag
      // set by mistake.
      EXPECT_EQ((std::array{m->isStart, m->isEnd, m->isBoss, m->isFix}),
                (std::array{want.start, want.end, want.boss, want.fix}))
          << c.phases << " marker " << i;
      EXPECT_EQ(m->iconBoss->activeSelf(), want.boss);
      EXPECT_EQ(m->iconFix->activeSelf(), want.fix);
    }
    // In a row, in phase order, none over another.
    for (size_t i = 1; i < c.markers.size(); ++i) {
      engine::Vector3 left[4], right[4];
      strip->listPhaseProgess[i - 1]->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(left);
      strip->listPhaseProgess[i]->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(right);
      // Corner 2 gives the right edge of the earlier marker and corner 0 the left edge of the
      // later one. Touching is allowed, with a small tolerance for rounding; the next check keeps
      // both at the same height.
      EXPECT_LE(left[2].x, right[0].x + 1e-3f) << c.phases << " marker " << i;
      EXPECT_FLOAT_EQ(left[0].y, right[0].y);
    }
  }
  // Only the last build's markers show.
  int shown = 0;
  // Counts active children only, since markers of the first build may still hang under the root
  // while switched off.
  for (engine::Transform* child : strip->rootPhases->children()) shown += child->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);

  // The phase count is an index from zero, so 1 lights the second marker. With three markers, 3 is
  // already out of range.
  DynamicValue::countPhase = 1;
  strip->UpdateLevelProgess();
  EXPECT_TRUE(strip->listPhaseProgess[1]->iconOnPhase->activeSelf());
  DynamicValue::countPhase = 3;  // past the last marker: nothing highlighted, nothing breaks
  strip->UpdateLevelProgess();
  EXPECT_FALSE(strip->listPhaseProgess[2]->isOnPhase);
}

TEST_F(HudTest, LabelsAndSkillButtonsAtShowing) {
  GameData::userData.curentLevelNum = 7;
  GameData::userData.coin = 1500;
  train->trainType = TrainType::Type_1;
  // The HUD is already showing, so it is hidden first to make Show fill its labels and choose its
  // buttons again from the changed data.
  hud->Hide();
  hud->Show();
  EXPECT_EQ(hud->currentLevel->text, "Dungeon 7");
  EXPECT_EQ(hud->gold->text, StaticValue::ChangeFormatGold(1500));
  EXPECT_EQ(Lv(), "Lv 0");
  EXPECT_TRUE(hud->skillBtn1->gameObject()->activeSelf());
  EXPECT_FALSE(hud->skillBtn2->gameObject()->activeSelf());
  EXPECT_TRUE(hud->levelProgess->gameObject()->activeSelf());

  train->trainType = TrainType::Type_2;
  // In gold mode the level label no longer carries the number and the phase strip is hidden. The
  // second skill button depends on the train type instead, which is changed in the same step.
  DynamicValue::selectMode = TypeGameMode::gold;
  hud->Hide();
  hud->Show();
  EXPECT_TRUE(hud->skillBtn2->gameObject()->activeSelf());
  EXPECT_EQ(hud->currentLevel->text, "grimace");
  EXPECT_FALSE(hud->levelProgess->gameObject()->activeSelf());
}

TEST_F(HudTest, SkillCooldownSurvivesTheHudBeingShownAgain) {
  hud->InitSkill(true);
  engine::UIButton* button = hud->skillBtn1->btn.Get();
  ASSERT_TRUE(button->Click());
  // Half a second is too short for the cooldown to end. Showing the HUD again must therefore not
  // make the button ready, and a click on it must be refused.
  Run(0.5f);
  hud->Hide();
  hud->Show();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(button->Click());
}

TEST_F(HudTest, HitFlashRestartsOnEveryHit) {
  engine::UIImage* flash = hud->hitSplash.Get();
  Post(EventID::TAKE_DAME);
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  Run(0.2f);
  EXPECT_LT(flash->color.a, 0.9f);
  Post(EventID::TAKE_DAME);
  EXPECT_FLOAT_EQ(flash->color.a, 1.f);
  // A flash is gone by 0.44 s after its hit. Had the second hit not restarted it, it would have
  // ended at most 0.24 s after that hit, so still being visible at 0.32 s proves the restart.
  Run(0.32f);
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  Run(0.12f);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
}

TEST_F(HudTest, PetClaimPaysTheLevelNumberUnlessTheHudHidesDuringTheWait) {
  GameData::userData.curentLevelNum = 6;
  GameData::userData.petCoin = 10;
  hud->OnClaimPet();
  // Long enough for the claim's wait to finish. The reward equals the level number, so 10 becomes
  // 16.
  Run(2.6f);
  EXPECT_EQ(GameData::userData.petCoin, 16);
  EXPECT_EQ(hud->petCoin->text, StaticValue::ChangeFormatGold(16));
  EXPECT_FALSE(hud->petClaim->activeSelf());

  hud->OnClaimPet();
  Run(1.5f);
  // Hiding 1.5 s into the wait cancels the payment. The 2 s afterwards bring the total to 3.5 s,
  // well past the 2.6 s that sufficed before, and showing the HUD again must not revive it.
  hud->Hide();
  hud->Show();
  Run(2.f);
  EXPECT_EQ(GameData::userData.petCoin, 16);
}

TEST_F(HudTest, BossNoticeTalkAndEndLevel) {
  Post(EventID::BOSS_INIT);
  EXPECT_TRUE(hud->noticeBoss->activeSelf());
  hud->Talk("Rescue as many banana-cats as you can");
  // Talking switches the text's parent on and off, not the text object itself, so the checks look
  // one level up.
  EXPECT_TRUE(hud->talkText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(hud->talkText->text, "Rescue as many banana-cats as you can");
  hud->EndTalk();
  EXPECT_FALSE(hud->talkText->transform()->parent()->gameObject()->activeSelf());
  Post(EventID::END_LEVEL);
  EXPECT_FALSE(PauseInteractable());
}

TEST_F(HudTest, SkillTutorialPausesOnceUntilClosed) {
  SettingsKeys::isShowTutorialStartGame.Delete();
  // The flag is looked at when the HUD is shown, so deleting it has no effect on the button until
  // this hide and show.
  hud->Hide();
  hud->Show();
  EXPECT_FALSE(hud->skillBtn1->btn->interactable);
  hud->ShowTutorialSkill();
  EXPECT_TRUE(hud->panelTutorialSkill->activeSelf());
  EXPECT_TRUE(hud->skillBtn1->btn->interactable);
  // Opening the panel stops game time and unlocks the skill button. Closing must restore the scale
  // to 1, or everything that runs on game time would stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  hud->CloseTutorialSkill();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(hud->panelTutorialSkill->activeSelf());
  hud->ShowTutorialSkill();  // once per scene
  EXPECT_FALSE(hud->panelTutorialSkill->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(HudTest, DeveloperStatsShowTheGunAndTrainAndForceShotPatterns) {
  engine::GameObject* go = engine::GameObject::Create("ShowAtk");
  auto* stats = go->AddComponent<ShowAtk>();
  auto label = [go](const char* name) {
    return engine::GameObject::Create(name, go->transform())->AddComponent<engine::UIText>();
  };
  // The component is added bare, so its labels have to be wired by hand before the first tick
  // writes to them.
  stats->atkDame = label("atk");
  stats->atkSpeed = label("speed");
  stats->currentHp = label("hp");
  stats->maxHp = label("max");
  GunController* gun = engine::FindObjectOfType<GunController>();
  train->currHp = 640;
  engine.Tick(0.02f);
  EXPECT_EQ(stats->atkDame->text, "atk dame: " + std::to_string(gun->baseDame));
  EXPECT_EQ(stats->currentHp->text, "current hp: 640");
  EXPECT_EQ(stats->maxHp->text, "Max hp: 1000");
  // rfind with start position 0 can match only at the very beginning, so this tests the prefix and
  // leaves the number's format open.
  EXPECT_EQ(stats->atkSpeed->text.rfind("atk speed: ", 0), 0u);

  // Bullet type and shot pattern are separate settings, so these two calls leave both in force.
  // The later BaTia call replaces only the pattern.
  stats->DoubleBullet();
  stats->LienThanh();
  EXPECT_EQ(DynamicValue::Bullet_Type_In_Level, TypeBullet::Double);
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::MultiShot);
  stats->BaTia();
  EXPECT_EQ(DynamicValue::Shoot_Type_In_Level, ShootType::DiagonalShot);
}

}  // namespace
