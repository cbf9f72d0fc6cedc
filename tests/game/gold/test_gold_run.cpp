// A gold run in the gold play scene built from the shipped content: the starting ability, the
// gold stage with its banana-cats, the drive past the boss's first appearance, the generated
// phases, the final fight, its reward and the win screen; and a whole run entered from the home
// screen's button and left for the normal mode again.

#include <gtest/gtest.h>

#include "GoldTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/combat/allies/SupportBase.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/scenes/LoadingScene.h"
#include "game/ui/progression/CoinsManager.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/WinMenu.h"
#include "game/util/SetActive.h"

namespace {

using gold_test::GoldTest;

TEST_F(GoldTest, ASecondAbilityConfirmationDoesNotRestartTheRun) {
  LoadGoldScene();
  ASSERT_NE(Current<SelectAbilityMenu>(), nullptr);
  ConfirmAbility();
  ASSERT_TRUE(run->hasInit());
  EXPECT_NE(Current<Hud>(), nullptr);
  Run(5.f);  // at the gate, the flock on its way
  const engine::Vector3 scenery = run->evi->position();
  const engine::Vector3 trainAt = gm->trainBase->transform()->position();
  const int released = run->stats().released;
  ASSERT_GT(released, 0);
  EventDispatcherExtension::PostEvent(gm, EventID::Booster_Mode2);
  EXPECT_EQ(run->evi->position(), scenery);
  EXPECT_EQ(gm->trainBase->transform()->position(), trainAt);
  EXPECT_EQ(run->stats().released, released);
  ASSERT_GE(TickUntil([&] { return run->remainAmountBanana() == 0; }, 60.f), 0.f);
  EXPECT_EQ(run->stats().released, run->amountBanana);  // one flock, not two
  EXPECT_EQ(gm->State, GameState::StartGame);
}

TEST_F(GoldTest, EveryBananaCatEndsOnceCaughtOrEscapedAndTheStageEndsAfterTheLast) {
  LoadGoldScene();
  ConfirmAbility();
  Hud* hud = Current<Hud>();
  ASSERT_NE(hud, nullptr);
  auto talking = [&](const char* line) {
    return hud->talkText->transform()->parent()->gameObject()->activeSelf() && hud->talkText->text == line;
  };
  // At the gate the HUD asks for the flock, until the stage ends.
  ASSERT_GE(TickUntil([&] { return run->stats().released > 0; }, 10.f), 0.f);
  EXPECT_TRUE(talking(Mode2Controler::kGoldLine));
  // Every other banana-cat is burst as soon as it flies; the others fly away.
  int seen = 0;
  std::vector<BananaGold*> handled;
  const float seconds = TickUntil(
      [&] {
        for (BananaGold* cat : Cats()) {
          if (!cat->IsHittable() || std::find(handled.begin(), handled.end(), cat) != handled.end()) continue;
          handled.push_back(cat);
          if (seen++ % 2 == 0) cat->OnTakeDame(cat->currentHp);
        }
        handled.erase(std::remove_if(handled.begin(), handled.end(), [](BananaGold* c) { return !c->IsHittable(); }),
                      handled.end());
        return run->remainAmountBanana() == 0;
      },
      90.f);
  ASSERT_GE(seconds, 0.f);
  EXPECT_EQ(run->stats().released, run->amountBanana);
  EXPECT_EQ(run->stats().caught, (run->amountBanana + 1) / 2);
  EXPECT_EQ(run->stats().caught + run->stats().escaped, run->amountBanana);
  EXPECT_FALSE(DynamicValue::canShoot);  // the stage is over
  EXPECT_FALSE(talking(Mode2Controler::kGoldLine));
  // The gate opens a second later; a second after that the train drives on and the boss shows.
  Run(1.1f);
  EXPECT_TRUE(run->animatorGate->IsInState("Open"));
  ASSERT_GE(TickUntil([&] { return engine::FindObjectOfType<Boss5>() != nullptr; }, 5.f), 0.f);
  Boss5* first = engine::FindObjectOfType<Boss5>();
  EXPECT_EQ(run->remainAmountBanana(), 0);
  // Its first appearance: it shouts for three seconds, leaves and is gone, hit or not.
  ASSERT_GE(TickUntil([&] { return talking(Boss5::kFirstLine); }, 20.f), 0.f);
  const int hp = first->currHp;
  first->OnTakeDame(500, false);
  EXPECT_EQ(first->currHp, hp);
  Run(Mode2Controler::kTalkSeconds - 0.1f);
  EXPECT_TRUE(talking(Boss5::kFirstLine));
  Run(0.2f);
  EXPECT_FALSE(talking(Boss5::kFirstLine));
  ASSERT_GE(TickUntil([&] { return engine::FindObjectOfType<Boss5>() == nullptr; }, 20.f), 0.f);
  // The generated phases are under way.
  EXPECT_GT(engine::Pools::Get("Enemys").spawnedCount(), 0);
}

TEST_F(GoldTest, TheBossRewardIsPaidOnceAndTheWinScreenFollowsTwoSecondsAfterItsDeath) {
  LoadGoldScene(6);
  ConfirmAbility();
  run->BossBatle();
  Boss5* boss = run->boss5();
  ASSERT_NE(boss, nullptr);
  ASSERT_GE(TickUntil([&] { return boss->CanTakeDame; }, 30.f), 0.f);
  const int coins = GameData::userData.coin;
  const int pets = GameData::userData.petCoin;
  boss->OnTakeDame(boss->currHp, false);
  const int reward = run->stats().bossReward;
  EXPECT_TRUE(reward == 150 || reward == 200 || reward == 250) << reward;
  EXPECT_EQ(GameData::userData.coin, coins + boss->coinClaim + reward);
  EXPECT_EQ(GameData::userData.petCoin, pets + 10);
  // The coin flights start from where the boss fell.
  EXPECT_GT(run->coinsManagerGold->flyingCoins(), 0);
  EXPECT_GT(run->coinsManagerCoinCat->flyingCoins(), 0);
  Run(1.9f);
  EXPECT_EQ(Current<WinMenu>(), nullptr);
  Run(0.12f);
  EXPECT_NE(Current<WinMenu>(), nullptr);
  EXPECT_EQ(gm->State, GameState::EndLevel);
  EXPECT_EQ(GameData::userData.curentLevelNum, 6);  // a gold run never advances the level
  EXPECT_EQ(GameData::userData.coin, coins + boss->coinClaim + reward);
  EXPECT_EQ(GameData::userData.petCoin, pets + 10);
}

TEST_F(GoldTest, AttackSwitchesSkipASupportThatIsGone) {
  GameData::userData.listSupportUnlocked = {SupportType::Main, SupportType::Type_1, SupportType::Type_2};
  LoadGoldScene();
  std::vector<SupportBase*> supports = gm->trainBase->GetSupportActive();
  ASSERT_EQ(supports.size(), 3u);
  SupportBase* gone = nullptr;
  for (SupportBase* s : supports)
    if (s->supportType == SupportType::Type_1) gone = s;
  ASSERT_NE(gone, nullptr);
  engine::Destroy(gone->gameObject());
  engine.Tick(0.02f);
  run->CanAttack();
  EXPECT_TRUE(DynamicValue::canShoot);
  for (SupportBase* s : gm->trainBase->GetSupportActive()) EXPECT_TRUE(s->canShoot);
  run->StopAttack();
  EXPECT_FALSE(DynamicValue::canShoot);
  for (SupportBase* s : gm->trainBase->GetSupportActive()) EXPECT_FALSE(s->canShoot);
}

// A train lost in a gold run goes the normal way: the revival offer, then the lose screen, where
// the gold door takes the replay button's place.
TEST_F(GoldTest, ALostTrainGoesThroughTheRevivalOfferToTheLoseScreenWithTheGoldDoorForReplay) {
  LoadGoldScene();
  ConfirmAbility();
  Run(5.f);
  TrainBase* train = gm->trainBase.Get();
  train->OnTakeDame(train->currHp, false, false);
  ASSERT_GE(TickUntil([&] { return Current<RevivalMenu>() != nullptr; }, 5.f), 0.f);
  ASSERT_GE(TickUntil([&] { return Current<LoseMenu>() != nullptr; }, 20.f), 0.f);
  LoseMenu* lose = Current<LoseMenu>();
  EXPECT_FALSE(lose->replayBtn->gameObject()->activeSelf());
  EXPECT_TRUE(lose->btnMode2->activeInHierarchy());
  EXPECT_EQ(lose->btnMode2->transform()->position(), lose->replayBtn->transform()->position());
  EXPECT_EQ(GameData::userData.curentLevelNum, 4);
}

// Leaving a gold run for home at any stage (the pause screen's home button) lands on the normal
// mode's home screen, however far the run's moves and calls had got.
TEST_F(GoldTest, LeavingForHomeMidRunLoadsTheNormalMode) {
  std::string error;
  for (float leaveAt : {2.f, 8.f, 30.f}) {
    SCOPED_TRACE(leaveAt);
    LoadGoldScene();
    ConfirmAbility();
    Run(leaveAt);
    gm->GoHome();
    ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 10.f), 0.f);
    engine.Tick(0.02f);
    EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::normal);
    EXPECT_EQ(engine::FindObjectOfType<Mode2Controler>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<BananaGold>(), nullptr);
    EXPECT_NE(Current<MainMenu>(), nullptr);
  }
}

// From the home screen's gold button through the whole run to the win screen, then home again,
// which is the normal mode's play scene.
TEST_F(GoldTest, AWholeRunFromTheHomeButtonToTheWinScreenAndBackToTheNormalMode) {
  GameData::userData.curentLevelNum = 4;
  GameData::userData.Save();
  SettingsKeys::isShowTutorialStartGame.Set();
  std::string error;
  ASSERT_TRUE(GameBoot::Start(engine, GameBoot::Options{RW_CONTENT_DIR, {}, GameBoot::kLoadingScene}, error)) << error;
  ASSERT_GE(TickUntil([&] { return Current<MainMenu>(); }, 10.f), 0.f);
  MainMenu* home = Current<MainMenu>();
  ASSERT_TRUE(home->btnMode2->activeInHierarchy());
  ASSERT_TRUE(ButtonOf(home->btnMode2)->Click());  // the first entry is free
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kGoldScene; }, 10.f), 0.f);
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 2.f), 0.f);
  gm = GameManager::Instance();
  run = engine::FindObjectOfType<Mode2Controler>();
  ASSERT_NE(run, nullptr);
  ConfirmAbility();
  const int coins = GameData::userData.coin;
  ASSERT_GE(TickUntil(
                [&] {
                  BurstFlying();
                  PlayAlong();
                  return Current<WinMenu>() != nullptr;
                },
                400.f),
            0.f)
      << "stuck in state " << static_cast<int>(gm->State);
  EXPECT_EQ(run->stats().caught, run->amountBanana);
  EXPECT_GT(run->stats().bossReward, 0);
  EXPECT_GT(GameData::userData.coin, coins + run->stats().bossReward);
  EXPECT_EQ(GameData::userData.curentLevelNum, 4);

  WinMenu* win = Current<WinMenu>();
  ASSERT_TRUE(win->HomeBtn->Click());
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 10.f), 0.f);
  engine.Tick(0.02f);
  EXPECT_EQ(DynamicValue::selectMode, TypeGameMode::normal);
  EXPECT_EQ(engine::FindObjectOfType<Mode2Controler>(), nullptr);
  EXPECT_NE(Current<MainMenu>(), nullptr);
}

}  // namespace
