// Banana-cats in the gold play scene: hit points per flight, the burst and the claim, the coin
// cats, a burst at the very end of a route, an escape, and the shots that reach them.

#include <gtest/gtest.h>

#include <vector>

#include "GoldTestKit.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/combat/allies/FlameThrower.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/GoldPrefabs.h"

namespace {

// Flies single banana-cats through the loaded gold scene and checks what each ending leaves
// behind. SetUp loads the scene but leaves the ability choice unconfirmed, so the cats under test
// come from the tests themselves. Release takes a cat from the "Enemys" pool and starts it with
// callbacks that feed ends and claims. The tests then hit the cat or let time pass, and compare
// its stage, its pooled state and the player's balances with values read beforehand.
class BananaGoldTest : public gold_test::GoldTest {
 protected:
  void SetUp() override {
    GoldTest::SetUp();
    LoadGoldScene();
  }
  // A banana-cat released as the run releases them, counting its ends and claims.
  BananaGold* Release() {
    engine::GameObject* go = engine::Pools::Get("Enemys").Spawn(
        GoldPrefabNames::kBananaGold, run->posBananaInit->position(), engine::Quaternions::identity);
    BananaGold* cat = go ? go->GetComponent<BananaGold>() : nullptr;
    if (!cat) return nullptr;
    // Both callbacks write to the fixture's counters, which add up over every cat released in a
    // test, so a test that releases more than one clears them in between.
    cat->InitBananaGold(
        run->GetRandoBananaPath(), run->GetBananaToCarPath(), [this] { ++ends; },
        [this](bool isGold) { claims.push_back(isGold); });
    return cat;
  }
  // A finished cat is only switched off, not destroyed, so its fields can still be read after this
  // turns true.
  bool Pooled(BananaGold* cat) { return !cat->gameObject()->activeSelf(); }

  int ends = 0;
  std::vector<bool> claims;
};

TEST_F(BananaGoldTest, TenHitPointsBurstOnTheThirdHitOfFourAndLaterHitsAreIgnored) {
  BananaGold* cat = Release();
  ASSERT_NE(cat, nullptr);
  ASSERT_EQ(cat->hp, 10);  // the shipped tuning
  cat->OnTakeDame(4);
  cat->OnTakeDame(4);
  EXPECT_EQ(cat->stage(), BananaGold::Stage::Flying);
  EXPECT_TRUE(cat->m_collider->enabled());
  // Two hits leave 10 - 4 - 4 = 2 hit points, so this one overshoots and must still burst the cat.
  cat->OnTakeDame(4);
  EXPECT_EQ(cat->stage(), BananaGold::Stage::Falling);
  EXPECT_FALSE(cat->m_collider->enabled());
  EXPECT_FALSE(SupportBase::IsTarget(cat->m_collider.Get()));
  // Read after the burst, so the check holds whether or not the overshoot was clamped at zero.
  const int left = cat->currentHp;
  cat->OnTakeDame(4);
  EXPECT_EQ(cat->currentHp, left);
}

TEST_F(BananaGoldTest, ACaughtCatPaysItsGoldOrExactlyOnePetCoinAndEndsOnce) {
  for (bool coinCat : {false, true}) {
    ends = 0;
    claims.clear();
    BananaGold* cat = Release();
    ASSERT_NE(cat, nullptr);
    // Overrides the random kind drawn when the cat was spawned, so each pass tests a known one.
    cat->isCoinCat = coinCat;
    const int gold = cat->gold;
    const int coins = GameData::userData.coin;
    const int pets = GameData::userData.petCoin;
    cat->OnTakeDame(cat->hp);
    ASSERT_GE(TickUntil([&] { return Pooled(cat); }, 20.f), 0.f) << "coin cat " << coinCat;
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(claims.size(), 1u);
    // The claim callback gets true for a gold cat and false for a coin cat.
    EXPECT_EQ(claims[0], !coinCat);
    EXPECT_EQ(cat->gold, gold);
    EXPECT_EQ(GameData::userData.coin, coins + (coinCat ? 0 : gold));
    EXPECT_EQ(GameData::userData.petCoin, pets + (coinCat ? 1 : 0));
    EXPECT_EQ(DynamicValue::Gold_In_Level, 0);  // paid straight to the record, as the run's coins are
  }
}

TEST_F(BananaGoldTest, OneInTenIsACoinCatAndTheOthersPayFiveTenOrFifteen) {
  int coinCats = 0, five = 0, ten = 0, fifteen = 0;
  constexpr int kDraws = 2000;
  engine::SpawnPool& pool = engine::Pools::Get("Enemys");
  // InitBananaGold is not called here, so the kind and the gold must be drawn by the spawn itself.
  // Each cat goes back before the next draw, which also shows that a reused cat is drawn afresh.
  for (int i = 0; i < kDraws; ++i) {
    engine::GameObject* go = pool.Spawn(GoldPrefabNames::kBananaGold);
    BananaGold* cat = go->GetComponent<BananaGold>();
    if (cat->isCoinCat) {
      ++coinCats;
    } else {
      five += cat->gold == 5;
      ten += cat->gold == 10;
      fifteen += cat->gold == 15;
    }
    pool.Despawn(go);
  }
  // About 200 of 2000, give or take 80, so chance alone hardly ever fails it.
  EXPECT_NEAR(coinCats, kDraws / 10, kDraws / 25);
  EXPECT_EQ(five + ten + fifteen, kDraws - coinCats);
  // With 1800 gold cats each amount is expected about 600 times, and may be off by 133.
  for (int n : {five, ten, fifteen}) EXPECT_NEAR(n, (kDraws - coinCats) / 3, kDraws / 15);
}

TEST_F(BananaGoldTest, BurstJustBeforeItsRouteEndsItStillLandsAndPays) {
  BananaGold* cat = Release();
  ASSERT_NE(cat, nullptr);
  cat->isCoinCat = false;
  Run(cat->timeFly - 0.1f);
  ASSERT_EQ(cat->stage(), BananaGold::Stage::Flying);
  const int coins = GameData::userData.coin;
  cat->OnTakeDame(cat->hp);
  // The burst comes 0.1 s before the route would end, so this passes that moment by 0.2 s. If the
  // route's end still counted, the cat would be pooled here as an escape, unpaid.
  Run(0.3f);  // past the route's end
  EXPECT_FALSE(Pooled(cat));
  EXPECT_EQ(ends, 0);
  ASSERT_GE(TickUntil([&] { return Pooled(cat); }, 20.f), 0.f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_EQ(GameData::userData.coin, coins + cat->gold);
}

TEST_F(BananaGoldTest, AnEscapedCatEndsOnceAndPaysNothing) {
  BananaGold* cat = Release();
  ASSERT_NE(cat, nullptr);
  const int coins = GameData::userData.coin;
  const float seconds = TickUntil([&] { return Pooled(cat); }, 30.f);
  EXPECT_NEAR(seconds, cat->timeFly, 0.05f);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(claims.empty());
  EXPECT_EQ(GameData::userData.coin, coins);
  // Keeps ticking after the cat is pooled, to catch an end reported a second time.
  Run(1.f);
  EXPECT_EQ(ends, 1);
}

// The gun's bullets, the supports' aim and the third support's flame all reach banana-cats.
TEST_F(BananaGoldTest, BulletsSupportsAndTheFlameReachBananaCats) {
  BananaGold* cat = Release();
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(SupportBase::IsTarget(cat->m_collider.Get()));
  Run(4.f);                                // well into the play area
  engine::Tweens::Kill(cat->transform());  // holds still where the shot is fired
  const engine::Vector3 at = cat->transform()->position() + engine::Vector3(0.f, 0.7f, 0.f);
  engine::GameObject* shot = engine::Pools::Get("Bullets").Spawn(
      CombatPrefabNames::kBulletGunRank1, at + engine::Vector3(1.f, 0.f, 0.f), engine::Quaternions::identity);
  ASSERT_NE(shot, nullptr);
  // The shot starts one unit to the side of the aim point, so it has to be turned toward the cat
  // before it flies.
  shot->transform()->LookAt(at);
  auto* bullet = shot->GetComponent<BulletBase>();
  bullet->atkBullet = 3;
  bullet->OnSpawned();
  ASSERT_GE(TickUntil([&] { return cat->currentHp < cat->hp; }, 1.f), 0.f);
  EXPECT_EQ(cat->currentHp, cat->hp - 3);

  std::vector<FlameThrower*> flames;
  engine.FindObjectsOfType(flames, true);
  ASSERT_FALSE(flames.empty());
  flames[0]->canAttack = true;
  // Read again because the bullet has already taken 3, so only the flame's own damage is measured.
  const int before = cat->currentHp;
  flames[0]->OnContact(cat->m_collider.Get());
  EXPECT_EQ(cat->currentHp, before - flames[0]->damage);
}

}  // namespace
