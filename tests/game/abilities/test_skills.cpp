// Active skills: the button's free use, price badges, payment and cooldown, the shield's life and
// the bomb's damage.

#include <gtest/gtest.h>

#include <vector>

#include "AbilityTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/abilities/AtomicBombSkill.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/combat/abilities/SkillShield.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/scenes/SkillObjects.h"

namespace {

using abil_test::AbilityTest;

// Counts the skill events the buttons post.
struct SkillEvents : engine::Behaviour {
  // Two separate counters let a test show that the right event was posted and that the other one
  // was not.
  int bomb = 0;
  int shield = 0;
  void OnBomb(engine::Component*, void*) { ++bomb; }
  void OnShield(engine::Component*, void*) { ++shield; }
  // Called once by the fixture before any button is pressed; events posted earlier would not be
  // counted.
  void Listen() {
    EventDispatcher::Instance()->RegisterListener(EventID::RUN_SKILL, EventListener::Bind<&SkillEvents::OnBomb>(this));
    EventDispatcher::Instance()->RegisterListener(EventID::RUN_SKILL2,
                                                  EventListener::Bind<&SkillEvents::OnShield>(this));
  }
};

class SkillBtnTest : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    events = engine::GameObject::Create("Events")->AddComponent<SkillEvents>();
    events->Listen();
    engine::GameObject* go = engine::GameObject::Create("skillBtn1");
    go->AddComponent<engine::UIImage>();
    button = go->AddComponent<engine::UIButton>();
    // No field here links the skill to the button. They work together by sitting on the same
    // object, with the button added first.
    skill = go->AddComponent<SkillBtn>();
    // The remaining parts are wired by hand before the first tick, so the skill never updates with
    // half of its references missing.
    skill->imgFillCooldown = engine::GameObject::Create("fill", go->transform())->AddComponent<engine::UIImage>();
    skill->price_txt = engine::GameObject::Create("price", go->transform())->AddComponent<engine::UIText>();
    skill->iconAds = engine::GameObject::Create("iconAds", go->transform());
    skill->iconGold = engine::GameObject::Create("iconGold", go->transform());
    engine.Tick(0.02f);
  }
  std::string Label() const { return skill->price_txt->text; }
  // Both badges are checked together, because showing the two at once or neither would be wrong as
  // well.
  bool AdsBadge() const { return skill->iconAds->activeSelf() && !skill->iconGold->activeSelf(); }
  bool GoldBadge() const { return !skill->iconAds->activeSelf() && skill->iconGold->activeSelf(); }

  SkillEvents* events = nullptr;
  engine::UIButton* button = nullptr;
  SkillBtn* skill = nullptr;
};

TEST_F(SkillBtnTest, FirstUseIsFreeWithoutLookingAtGold) {
  // With no coins at all, a use that went through and left the balance at 0 must have been free.
  GameData::userData.coin = 0;
  skill->InitBtnSkill(SkillType::Skill_1, true);
  EXPECT_EQ(Label(), "Free");
  EXPECT_TRUE(GoldBadge());
  skill->UpdatePrice();  // a coin change keeps the free badge
  EXPECT_EQ(Label(), "Free");

  ASSERT_TRUE(button->Click());
  EXPECT_EQ(events->bomb, 1);
  EXPECT_EQ(GameData::userData.coin, 0);
  EXPECT_FALSE(skill->isFirstClick);
  // The free use is gone and there is nothing to pay with, so the badge falls back to the
  // advertisement.
  EXPECT_EQ(Label(), "Ads");
  EXPECT_FALSE(button->interactable);
  // A fill of 1 is the full cooldown, and it shrinks to 0 as the time passes.
  EXPECT_FLOAT_EQ(skill->imgFillCooldown->fillAmount(), 1.f);
}

TEST_F(SkillBtnTest, PriceBadgeAtExactlyThePriceAndOneBelow) {
  skill->InitBtnSkill(SkillType::Skill_2, false);
  ASSERT_EQ(skill->price, 500);
  struct Case {
    int coins;
    const char* label;
    bool gold;
  };
  // The comparison includes the price itself: 500 coins are enough and 499 are not. The label
  // shows the price, not the balance, so 501 coins still read 500.
  for (const Case c : {Case{500, "500", true}, Case{499, "Ads", false}, Case{501, "500", true}}) {
    GameData::userData.coin = c.coins;
    skill->UpdatePrice();
    EXPECT_EQ(Label(), c.label) << c.coins;
    EXPECT_EQ(GoldBadge(), c.gold) << c.coins;
    EXPECT_EQ(AdsBadge(), !c.gold) << c.coins;
  }
  GameData::userData.coin = 500;
  skill->UpdatePrice();
  // Paying with exactly the price must leave 0, and the second skill must post the shield event
  // alone.
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(GameData::userData.coin, 0);
  EXPECT_EQ(events->shield, 1);
  EXPECT_EQ(events->bomb, 0);
}

TEST_F(SkillBtnTest, CooldownLocksTheButtonAndFreezesWhileHidden) {
  skill->InitBtnSkill(SkillType::Skill_1, true);
  // Guards the numbers below: after 1 s the button has to be well inside its cooldown.
  ASSERT_GT(skill->cooldown, 2.f);
  const float cooldown = skill->cooldown;
  ASSERT_TRUE(button->Click());
  Run(1.f);
  const float fill = skill->imgFillCooldown->fillAmount();
  // The fill is the share of time left; with a cooldown of 10 s it would be 0.9 after 1 s. The
  // tolerance allows for the length of a tick.
  EXPECT_NEAR(fill, 1.f - 1.f / cooldown, 0.02f);
  EXPECT_FALSE(button->Click());

  skill->gameObject()->SetActive(false);  // the HUD hides under the pause screen
  // Hidden for a whole cooldown: if time counted while hidden, the button would be ready when it
  // comes back.
  Run(cooldown);
  skill->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(skill->imgFillCooldown->fillAmount(), fill);
  EXPECT_FALSE(button->interactable);

  // One second was used before hiding, so the cooldown less 1 s remains, plus a small margin.
  Run(cooldown - 1.f + 0.1f);
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(skill->imgFillCooldown->fillAmount(), 0.f);
}

class SkillObjectTest : public AbilityTest {};

TEST_F(SkillObjectTest, ShieldGoesDownAtTheFirstScheduledEnd) {
  SkillShield* skill = BuildSkillShield(engine::GameObject::Create("Train")->transform(), 4.f);
  engine::GameObject* go = skill->gameObject();
  // Switching the object on does not raise the shield; its visual and its collider stay off until
  // the event arrives.
  go->SetActive(true);  // the train switches it on for a train with the shield
  EXPECT_FALSE(skill->shield->activeSelf());
  EXPECT_FALSE(skill->coll->enabled());

  // Stands in for the skill button by posting the event directly, without price or cooldown.
  auto post = [this] {
    EventDispatcher::Instance()->PostEvent(EventID::RUN_SKILL2, engine.Find("SkillShield")->transform());
  };
  post();
  EXPECT_TRUE(DynamicValue::car_have_shield);
  EXPECT_TRUE(skill->shield->activeSelf());
  EXPECT_TRUE(skill->coll->enabled());
  Run(3.f);
  post();  // again while up
  // This is 5.1 s after the first post and 2.1 s after the second. The shield is down, so posting
  // again while it is up does not push its end back.
  Run(2.1f);
  EXPECT_FALSE(DynamicValue::car_have_shield);
  EXPECT_FALSE(skill->shield->activeSelf());
  EXPECT_FALSE(skill->coll->enabled());

  // Switched off while up, it never leaves the train protected.
  post();
  // The protection flag is static and would outlive the object, so switching the object off has to
  // clear it.
  go->SetActive(false);
  EXPECT_FALSE(DynamicValue::car_have_shield);
}

TEST_F(SkillObjectTest, BombHitsEachActiveLivingEnemyOnceAtBoom) {
  // Set before the bomb is built, because the skill takes its damage from the train's value, as
  // the check after the first tick shows.
  GameData::userData.Train.TrainDamage = 250;
  std::vector<EnemyBase*> enemies;
  for (int i = 0; i < 4; ++i) {
    auto* e = engine::GameObject::Create("enemy" + std::to_string(i))->AddComponent<EnemyBase>();
    // Two enemies are left as they are; the other two become the cases the blast must pass over.
    e->maxHp = e->currHp = 1000;
    enemies.push_back(e);
  }
  enemies[2]->currHp = 0;                      // already dead
  enemies[3]->gameObject()->SetActive(false);  // back in the pool

  AtomicBombSkill* skill = BuildAtomicBomb({30.f, 12.f, 0.f}, {0.f, 0.f, 0.f}, {-30.f, 12.f, 0.f});
  engine.Tick(0.02f);
  // Three positions go in and the finished path has five points, which are ready after the first
  // tick.
  ASSERT_EQ(skill->path.size(), 5u);
  EXPECT_FALSE(skill->plane->activeSelf());
  EXPECT_EQ(skill->damage, 250);

  EventDispatcher::Instance()->PostEvent(EventID::RUN_SKILL, skill);
  EXPECT_TRUE(skill->plane->activeSelf());
  // Long enough for flight, blast and explosion effect, since plane, bomb and effect must all be
  // hidden again afterwards.
  Run(3.2f);
  // 1000 - 250 = 750 means one hit; a second one would leave 500. The dead enemy stays at 0 and
  // does not go negative.
  EXPECT_EQ(enemies[0]->currHp, 750);
  EXPECT_EQ(enemies[1]->currHp, 750);
  EXPECT_EQ(enemies[2]->currHp, 0);
  EXPECT_EQ(enemies[3]->currHp, 1000);
  EXPECT_FALSE(skill->plane->activeSelf());
  EXPECT_FALSE(skill->bomb->activeSelf());
  EXPECT_FALSE(skill->fxBomExplosionkeleton->gameObject()->activeSelf());
}

}  // namespace
