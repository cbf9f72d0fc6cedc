// The ability choice and the HUD in the booted game, pressed by path as the bot presses them:
// home, play, the starting pick, then the level with its HUD.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../flow/FlowTestKit.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFind.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/core/GameManager.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Boots the real game on a throwaway profile and walks one path through it by pressing buttons by
// their place in the UI tree. Control goes from the home menu to the starting pick, then to the
// HUD, a skill use, the pause screen and back. Each stage depends on the one before, so the steps
// cannot be reordered, and waits are counted in ticks with an upper limit. What is checked is the
// link between screens: the picked card reaches the run state, and the skill cooldown survives a
// pause.
class AbilityFlowTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    profile = testsupport::UniquePath("abil_flow");
    // The preferences file lives inside the profile folder, so the store is closed before the
    // folder is deleted, here and in TearDown.
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
    // User data is static and would otherwise carry coins and level over from an earlier test.
    GameData::userData = UserData();
  }
  void TearDown() override {
    engine::LayerMask::ResetToBuiltIn();
    engine::PlayerPrefs::Close();
    fs::remove_all(profile);
  }
  // A wrong path records a failure and returns false, so a check that a press is refused still
  // fails when the button does not exist at all.
  bool Press(const std::string& path) {
    engine::UIButton* button = engine::FindWidget<engine::UIButton>(engine, path);
    EXPECT_NE(button, nullptr) << path;
    return button && button->Click();
  }

  fs::path profile;
};

TEST_F(AbilityFlowTest, StartingPickByPathLeadsIntoTheLevelWithFreeSkills) {
  ASSERT_TRUE(engine::PlayerPrefs::Open(profile / "prefs.sqlite"));
  // Set before the boot so that the run opens at the home menu, which the loop below waits for.
  SettingsKeys::isShowTutorialStartGame.Set();
  std::string error;
  ASSERT_TRUE(GameBoot::Start(engine, GameBoot::Options{RW_CONTENT_DIR, profile, GameBoot::kLoadingScene}, error))
      << error;
  UIManager* views = nullptr;
  // At most 300 ticks of 0.02 s, or 6 s. The view manager is asked for once a game manager exists;
  // running out of ticks is reported by the asserts after the loop.
  for (int i = 0; i < 300 && !(views && views->CurrentView<MainMenu>()); ++i) {
    engine.Tick(0.02f);
    if (GameManager::Instance()) views = UIManager::Instance();
  }
  ASSERT_NE(views, nullptr);
  ASSERT_NE(views->CurrentView<MainMenu>(), nullptr);
  const std::string root = views->gameObject()->name();

  ASSERT_TRUE(Press(root + "/MainMenu/btnPlay"));
  Run(0.1f);
  SelectAbilityMenu* menu = views->CurrentView<SelectAbilityMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title->text, "Select a starting ability!");
  EXPECT_FALSE(Press(root + "/SelectAbilityMenu/selectAbility/slot1"));  // still rolling
  Run(AbilityBtnHandel::kRollSeconds);
  // Copied before the press, because the checks after the screen change still need it.
  const AbilityType picked = menu->slot1Btn->m_Type.type;
  // The card says what it does, from the catalogue.
  EXPECT_EQ(menu->slot1Btn->description->text, UnitData::Instance()->GetDataAbility(picked)->description);
  EXPECT_FALSE(menu->slot1Btn->description->text.empty());
  ASSERT_TRUE(Press(root + "/SelectAbilityMenu/selectAbility/slot1"));
  Run(0.3f);

  Hud* hud = views->CurrentView<Hud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->skillBtn1->price_txt->text, "Free");
  EXPECT_EQ(hud->currentLevel->text, "Dungeon 1");
  ASSERT_FALSE(DynamicValue::List_Booster_Revecied.empty());
  EXPECT_EQ(DynamicValue::List_Booster_Revecied.back(), picked == AbilityType::None ? AbilityType::Healing : picked);
  GameManager* gm = GameManager::Instance();
  // Up to 20 s of game time for the level to begin; the skill is pressed after that.
  for (int i = 0; i < 1000 && gm->State != GameState::StartLevel; ++i) engine.Tick(0.02f);
  EXPECT_EQ(gm->State, GameState::StartLevel);
  ASSERT_TRUE(Press(root + "/Hud/skillBtn1"));
  Run(0.5f);
  const float fill = hud->skillBtn1->imgFillCooldown->fillAmount();
  EXPECT_LT(fill, 1.f);

  // The pause screen hides the HUD: the cooldown waits for it.
  ASSERT_TRUE(Press(root + "/Hud/pauseBtn"));
  ASSERT_NE(views->CurrentView<PauseMenu>(), nullptr);
  // Long enough that a cooldown still running under the pause would show a visibly lower fill.
  Run(3.f);
  EXPECT_FLOAT_EQ(hud->skillBtn1->imgFillCooldown->fillAmount(), fill);
  ASSERT_TRUE(Press(root + "/PauseMenu/Panel/btnBack"));
  // The HUD does not have to be back in the same frame; up to 2 s are allowed, and it must be the
  // same HUD object as before.
  for (int i = 0; i < 100 && views->CurrentView<Hud>() != hud; ++i) engine.Tick(0.02f);
  ASSERT_EQ(views->CurrentView<Hud>(), hud) << views->m_CurrentView->gameObject()->name();
  Run(0.5f);
  EXPECT_LT(hud->skillBtn1->imgFillCooldown->fillAmount(), fill);
  EXPECT_FALSE(hud->skillBtn1->btn->interactable);
}

}  // namespace
