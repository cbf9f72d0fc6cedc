// The gold boss in the gold play scene, in its final fight: invulnerable until its line, the
// pattern that ends in a charge or a skill, the shaking skill, a death that pays coins only, and
// never a bouncing shot's next target.

#include <gtest/gtest.h>

#include <vector>

#include "GoldTestKit.h"
#include "engine/core/Pool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIText.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/EventDispatcher.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/ui/shell/Hud.h"
#include "game/util/StressReceiver.h"

namespace {

int g_enemyDeaths = 0;
void CountDeath(engine::Component*, void*) { ++g_enemyDeaths; }

class Boss5Test : public gold_test::GoldTest {
 protected:
  void SetUp() override {
    GoldTest::SetUp();
    LoadGoldScene();
    ConfirmAbility();  // the HUD is up for the boss's lines
    run->BossBatle();
    boss = run->boss5();
    ASSERT_NE(boss, nullptr);
    train = gm->trainBase.Get();
  }
  // The boss has reached its talking point and spoken.
  void UntilItFights() {
    ASSERT_GE(TickUntil([&] { return boss->CanTakeDame; }, 30.f), 0.f);
  }
  void MakeTrainTough() { train->maxHp = train->currHp = 100000000; }

  Boss5* boss = nullptr;
  TrainBase* train = nullptr;
};

TEST_F(Boss5Test, HitsDuringItsRunInDoNothingOnceItHasSpokenTheyCount) {
  EXPECT_EQ(boss->type, EnemyType::b5);
  const int hp = boss->currHp;
  Run(1.f);
  boss->OnTakeDame(100, false);
  EXPECT_EQ(boss->currHp, hp);
  UntilItFights();
  Hud* hud = Current<Hud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->talkText->text, Boss5::kSecondLine);
  boss->OnTakeDame(100, false);
  EXPECT_EQ(boss->currHp, hp - 100);
}

TEST_F(Boss5Test, AboutHalfItsPatternsEndInAChargeTheOthersInItsSkill) {
  MakeTrainTough();
  UntilItFights();
  const int hp = train->currHp;
  ASSERT_GE(TickUntil([&] { return boss->charges() + boss->skills() >= 40; }, 600.f), 0.f);
  EXPECT_GE(boss->charges(), 12);
  EXPECT_GE(boss->skills(), 12);
  EXPECT_LT(train->currHp, hp);  // the charges struck home
}

TEST_F(Boss5Test, ShakingShakesTheTrainAndKnocksTheSupportsDownWithoutDamage) {
  UntilItFights();
  StressReceiver* camera = engine::FindObjectOfType<StressReceiver>();
  ASSERT_NE(camera, nullptr);
  GameData::userData.listSupportUnlocked = {SupportType::Main, SupportType::Type_1};
  train->InitTrain(false);
  std::vector<SupportBase*> supports = train->GetSupportActive();
  ASSERT_EQ(supports.size(), 2u);
  run->CanAttack();
  for (SupportBase* support : supports) support->canShoot = true;
  const int hp = train->currHp;
  boss->HandleEvent(AnimStage::shaking);
  EXPECT_EQ(train->currHp, hp);
  EXPECT_GT(camera->trauma(), 0.f);
  // The gun's gunner falls too: the main gun holds its fire until it is up again.
  EXPECT_FALSE(DynamicValue::canShoot);
  for (SupportBase* support : supports)
    if (support->supportType != SupportType::Main) {
      EXPECT_FALSE(support->canShoot);
    }
}

TEST_F(Boss5Test, ItsDeathPaysCoinsButNoExperienceAndNoKill) {
  UntilItFights();
  g_enemyDeaths = 0;
  EventDispatcher::Instance()->RegisterListener(EventID::ENEMY_DIE, EventListener::FromFunction(&CountDeath));
  const int exp = DynamicValue::Exp_In_Level;
  const int coins = GameData::userData.coin;
  boss->OnTakeDame(boss->currHp, false);
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_EQ(DynamicValue::Exp_In_Level, exp);
  EXPECT_EQ(g_enemyDeaths, 0);
  EXPECT_EQ(DynamicValue::Gold_In_Level, boss->coinClaim);
  // Its own coins, then the run's reward of 150, 200 or 250.
  const int paid = GameData::userData.coin - coins - boss->coinClaim;
  EXPECT_TRUE(paid == 150 || paid == 200 || paid == 250) << paid;
  boss->OnTakeDame(1000, false);  // a dead boss pays nothing again
  EXPECT_EQ(GameData::userData.coin - coins - boss->coinClaim, paid);
  Run(3.1f);
  EXPECT_EQ(run->boss5(), nullptr);  // destroyed three seconds after its death
}

}  // namespace

namespace {

// Its skill's knife flies from its hand to the train and strikes for the boss's attack.
TEST_F(Boss5Test, ItsKnifeFliesToTheTrainAndStrikesForItsAttack) {
  UntilItFights();
  MakeTrainTough();
  const int hp = train->currHp;
  boss->HandleEvent(AnimStage::end);
  std::vector<BulletBase*> bullets;
  engine.FindObjectsOfType(bullets);
  BulletBase* knife = nullptr;
  for (BulletBase* b : bullets)
    if (b->shooter == EnemyType::b5) knife = b;
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->gameObject()->name(), CombatPrefabNames::kBulletKnife);
  const auto* blade = knife->gameObject()->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(blade, nullptr);
  EXPECT_EQ(blade->mesh, "boss/b5_knife") << "it looks like the blade it held";
  EXPECT_EQ(knife->atkBullet, boss->atk);
  ASSERT_GE(TickUntil([&] { return train->currHp < hp; }, 3.f), 0.f);
  EXPECT_EQ(hp - train->currHp, boss->atk);
  EXPECT_FALSE(knife->gameObject()->activeSelf());  // spent on the train
}

// A bouncing shot hops past the gold boss to a farther common enemy, and with the boss alone it
// has nowhere to hop.
TEST_F(Boss5Test, ABouncingShotNeverHopsToIt) {
  UntilItFights();
  const engine::Vector3 at = boss->transform()->position();
  engine::GameObject* other = engine::Pools::Get("Enemys").Spawn(
      EnemyPrefabName(EnemyType::s1), at + engine::Vector3(0.f, 0.f, 6.f), engine::Quaternions::identity);
  ASSERT_NE(other, nullptr);
  EnemyBase* common = other->GetComponent<EnemyBase>();
  ASSERT_NE(common, nullptr);
  common->InitEnemy();
  engine::GameObject* go = engine::Pools::Get("Bullets").Spawn(
      CombatPrefabNames::kBulletGunRank1, at + engine::Vector3(1.f, 0.f, 0.f), engine::Quaternions::identity);
  ASSERT_NE(go, nullptr);
  BulletBase* shot = go->GetComponent<BulletBase>();
  shot->isStraight = false;
  engine.Tick(0.02f);
  shot->transform()->SetPosition(boss->transform()->position() + engine::Vector3(1.f, 0.f, 0.f));
  shot->listEnemy.clear();
  shot->listEnemy.emplace_back(boss);
  shot->listEnemy.emplace_back(common);
  EXPECT_EQ(shot->ClosestEnemy(), common);
  shot->listEnemy.clear();
  shot->listEnemy.emplace_back(boss);
  EXPECT_EQ(shot->ClosestEnemy(), nullptr);
}

}  // namespace
