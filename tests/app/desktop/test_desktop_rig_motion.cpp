// The rigs' animations as the window draws them, in the shipped play scenes: a walking enemy is
// drawn part by part from the art set and its parts move between frames as its walk plays; the
// train's wheels turn while it drives; the bosses walk, strike and fall, the gun boss rolls and
// its weapons kick back as they fire, the gold boss runs and throws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "app/desktop/ArtLibrary.h"
#include "app/desktop/WorldView.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/allies/PetBase.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/BossMeleBase.h"
#include "game/modes/gold/BananaGold.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/data/GameData.h"
#include "game/flow/RoadScene.h"
#include "game/gold/GoldTestKit.h"
#include "game/scenes/BossPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/ui/shell/MainMenu.h"

namespace desktop {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The window's world pass with the art set, over a fixture's engine.
class WorldWindow {
 public:
  WorldWindow()
      : art_(std::make_unique<ArtLibrary>(window_.painter(), std::string(RW_CONTENT_DIR) + "/art")),
        world_(std::make_unique<WorldView>(window_.text())) {
    world_->SetArt(art_.get());
  }
  // One frame; the parts drawn as their own pictures.
  int Draw(engine::Engine& engine) {
    window_.painter().Clear({0, 0, 0, 1});
    EXPECT_TRUE(world_->Draw(engine, window_.painter(), window_.fit()));
    return world_->stats().parts;
  }
  const ArtLibrary& art() const { return *art_; }
  ArtLibrary& library() { return *art_; }

 private:
  testing::OffscreenWindow window_{kWidth, kHeight};
  std::unique_ptr<ArtLibrary> art_;
  std::unique_ptr<WorldView> world_;
};

class RigMotionTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    window_ = std::make_unique<WorldWindow>();
  }
  int Draw() { return window_->Draw(engine); }

  // The level's waves send the kinds of enemy they name, not the flow tests' stand-ins.
  void UseTheRealEnemies() {
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      tpl.prefab = std::string(EnemyPrefabName(tpl.type));
  }

  void StartFighting() {
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ConfirmAbility();
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }

  // Level 1 as one boss phase holding `enemyType` alone, played up to its start; the train holds out.
  void StartBossLevel(int levelNum, int enemyType) {
    LoadPlayScene(levelNum, "[{\"type\": 3, \"turns\": [{\"enemyType\": " + std::to_string(enemyType) +
                                ", \"amountEnemy\": 1, \"turnType\": 2, \"startPositonType\": 2}]}]");
    for (TurnEnemy::EnemyTemplate& tpl : gm->phase->currentTurn->enemyTemplatesArr)
      if (std::string_view boss = BossPrefabName(tpl.type); !boss.empty()) tpl.prefab = std::string(boss);
    StartFighting();
    gm->trainBase->maxHp = gm->trainBase->currHp = 100000000;
  }

  std::unique_ptr<WorldWindow> window_;
};

engine::Animator* WalkingEnemy(engine::Engine& engine) {
  std::vector<EnemyBase*> enemies;
  engine.FindObjectsOfType(enemies);
  for (EnemyBase* e : enemies)
    if (auto* a = e->gameObject()->GetComponent<engine::Animator>(); a && a->IsInState("Walk")) return a;
  return nullptr;
}

TEST_F(RigMotionTest, AWalkingEnemyIsDrawnInPartsThatMoveBetweenFrames) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(3) + "]}]");
  UseTheRealEnemies();
  StartFighting();
  engine::Animator* walker = nullptr;
  ASSERT_GE(TickUntil([&] { return (walker = WalkingEnemy(engine)) != nullptr; }, 20.f), 0.f);
  ASSERT_EQ(walker->rigName(), "g1");
  engine::Skeleton* skeleton = walker->skeleton();
  ASSERT_NE(skeleton, nullptr);
  const int leg = skeleton->data()->FindBoneIndex("leg_front");
  const int body = skeleton->data()->FindBoneIndex("body");
  ASSERT_GE(leg, 0);
  ASSERT_GE(body, 0);

  // Over one walk cycle the front leg swings both ways and the body bobs.
  float lowestLeg = 360.f, highestLeg = -360.f, lowestBody = 1e9f, highestBody = -1e9f;
  int fewestParts = 1 << 30;
  for (int frame = 0; frame < 40 && walker->IsInState("Walk"); ++frame) {
    engine.Tick(0.02f);
    fewestParts = std::min(fewestParts, Draw());
    const engine::Affine2& legWorld = skeleton->bones()[static_cast<size_t>(leg)].world;
    const float legAngle = std::atan2(legWorld.c, legWorld.a) * engine::Mathf::Rad2Deg;
    lowestLeg = std::min(lowestLeg, legAngle);
    highestLeg = std::max(highestLeg, legAngle);
    const float bodyY = skeleton->bones()[static_cast<size_t>(body)].world.ty;
    lowestBody = std::min(lowestBody, bodyY);
    highestBody = std::max(highestBody, bodyY);
  }
  EXPECT_GE(fewestParts, 7) << "the walking enemy's parts were not drawn";
  EXPECT_GT(highestLeg - lowestLeg, 30.f);
  EXPECT_GT(highestBody - lowestBody, 0.02f);
  EXPECT_EQ(window_->art().errorCount(), 0);
}

float Degrees(const engine::Affine2& world) { return std::atan2(world.c, world.a) * engine::Mathf::Rad2Deg; }

// How far one bone turns and travels over the frames it is watched.
class Sweep {
 public:
  Sweep(engine::Skeleton& skeleton, const char* bone) : skeleton_(skeleton), bone_(skeleton.data()->FindBoneIndex(bone)) {
    EXPECT_GE(bone_, 0) << "no bone " << bone;
  }
  void Watch() {
    if (bone_ < 0) return;
    const engine::Affine2& world = skeleton_.bones()[static_cast<size_t>(bone_)].world;
    const float angle = Degrees(world);
    lowAngle_ = std::min(lowAngle_, angle), highAngle_ = std::max(highAngle_, angle);
    lowX_ = std::min(lowX_, world.tx), highX_ = std::max(highX_, world.tx);
    lowY_ = std::min(lowY_, world.ty), highY_ = std::max(highY_, world.ty);
    const float size = std::hypot(world.a, world.c);
    smallest_ = std::min(smallest_, size), largest_ = std::max(largest_, size);
  }
  float turn() const { return std::max(0.f, highAngle_ - lowAngle_); }
  float travel() const { return std::max({0.f, highX_ - lowX_, highY_ - lowY_}); }
  float growth() const { return std::max(0.f, largest_ - smallest_); }

 private:
  engine::Skeleton& skeleton_;
  int bone_;
  float lowAngle_ = 1e9f, highAngle_ = -1e9f, lowX_ = 1e9f, highX_ = -1e9f, lowY_ = 1e9f, highY_ = -1e9f;
  float smallest_ = 1e9f, largest_ = -1e9f;
};

bool InAnyState(const engine::Animator& animator, std::initializer_list<std::string_view> states) {
  return std::any_of(states.begin(), states.end(), [&](std::string_view s) { return animator.IsInState(s); });
}

// An enemy's or walking boss's health bar sits just over its drawn head (its figure's head
// part, a flier's, burrower's or the gold boss's body), not over its taller hit box.
TEST_F(RigMotionTest, AnEnemysHealthBarSitsJustOverItsHead) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  std::vector<std::string> names;
  for (int kind = 0; kind < 8; ++kind) names.emplace_back(EnemyPrefabName(static_cast<EnemyType>(kind)));
  for (EnemyType boss : {EnemyType::b1, EnemyType::b2, EnemyType::b3}) names.emplace_back(BossPrefabName(boss));
  names.emplace_back("b5");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::GameObject* go = engine::Prefabs::Instantiate(name, nullptr);
    ASSERT_NE(go, nullptr);
    const auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    engine::Transform* bar = nullptr;
    for (engine::Transform* child : go->transform()->children())
      if (child->gameObject()->name() == "HealthBar") bar = child;
    ASSERT_TRUE(sprite && bar);
    const ArtCanvas figure = window_->library().Canvas(sprite->sprite);
    ArtCanvas head = window_->library().Canvas(sprite->sprite + "/head");
    if (!head.known()) head = window_->library().Canvas(sprite->sprite + "/body");
    ASSERT_TRUE(figure.known() && head.known());
    // The figure fitted whole in the sprite's box, standing on its bottom, about the object's point.
    const float scale = std::min(sprite->size.x / figure.w, sprite->size.y / figure.h);
    const float top = -sprite->size.y * 0.5f + (figure.y + figure.h - head.y) * scale;
    const float above = bar->localPosition().y - top;
    EXPECT_GT(above, 0.05f) << "the bar covers the head";
    EXPECT_LT(above, 0.45f) << "the bar floats " << above << " units over the head";
    engine.Destroy(go);
  }
}

TEST_F(RigMotionTest, TheTrainsWheelsTurnWhileItDrives) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  TrainBase* train = gm->trainBase.Get();
  ASSERT_NE(train, nullptr);
  engine::Animator* drive = train->animator.Get();
  ASSERT_NE(drive, nullptr);
  StartFighting();
  ASSERT_GE(TickUntil([&] { return drive->IsInState("Run"); }, 20.f), 0.f);
  engine::Skeleton& skeleton = train->skeleton.Get()->skeleton();
  const int wheel = skeleton.data()->FindBoneIndex("wheel_1");
  ASSERT_GE(wheel, 0);

  // A wheel turns once every half second: a fiftieth of a second turns it by about 14 degrees.
  int turns = 0;
  Draw();
  float last = Degrees(skeleton.bones()[static_cast<size_t>(wheel)].world);
  for (int frame = 0; frame < 10 && drive->IsInState("Run"); ++frame) {
    engine.Tick(0.02f);
    EXPECT_GE(Draw(), 7) << "the wheels were not drawn as parts";
    const float now = Degrees(skeleton.bones()[static_cast<size_t>(wheel)].world);
    float step = std::fabs(now - last);
    step = std::min(step, 360.f - step);
    if (step > 5.f) ++turns;
    last = now;
  }
  EXPECT_GE(turns, 8);
}

// Ticks frame by frame for at most `seconds` until `seen()`; each frame in which `state()` holds
// is drawn and then watched. The fewest parts any drawn frame showed is kept in `fewestParts`.
template <class State, class Watch, class Seen>
bool WatchIn(engine::Engine& engine, WorldWindow& window, State state, Watch watch, Seen seen, int& fewestParts,
             float seconds = 60.f) {
  for (float t = 0.f; t < seconds && !seen(); t += 0.02f) {
    engine.Tick(0.02f);
    if (!state()) continue;
    fewestParts = std::min(fewestParts, window.Draw(engine));
    watch();
  }
  return seen();
}

// Each melee boss, as it comes on: its legs swing as it walks in, its striking arm sweeps through
// its blows, and it falls when it dies.
class MeleeBossMotionTest : public RigMotionTest, public ::testing::WithParamInterface<int> {};

TEST_P(MeleeBossMotionTest, TheBossWalksStrikesAndFallsInParts) {
  StartBossLevel(1, GetParam());
  BossMeleBase* boss = nullptr;
  ASSERT_GE(TickUntil([&] { return (boss = engine::FindObjectOfType<BossMeleBase>()) != nullptr; }, 30.f), 0.f);
  engine::Animator* animator = boss->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator->skeleton(), nullptr);
  engine::Skeleton& skeleton = *animator->skeleton();
  Sweep stride(skeleton, "leg_front"), blow(skeleton, "arm"), fall(skeleton, "fall");
  int fewestParts = 1 << 30;
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return InAnyState(*animator, {"Walk", "Run"}); }, [&] { stride.Watch(); },
      [&] { return stride.turn() > 30.f; }, fewestParts))
      << "its legs did not swing as it walked";
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return InAnyState(*animator, {"Attack", "Attack2", "Skill"}); },
      [&] { blow.Watch(); }, [&] { return blow.turn() > 90.f; }, fewestParts))
      << "its arm did not sweep through a blow";

  boss->Die();
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return animator->IsInState("Dead"); }, [&] { fall.Watch(); },
      [&] { return fall.turn() > 60.f; }, fewestParts, 1.f))
      << "it did not fall";
  EXPECT_GE(fewestParts, 7) << "the boss was not drawn in parts";
  EXPECT_EQ(window_->art().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bosses, MeleeBossMotionTest, ::testing::Values(8, 9, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "b" + std::to_string(info.param - 7); });

// The pet the robber boss held runs aboard once it falls, on legs that swing and jump.
TEST_F(RigMotionTest, TheFreedPetRunsAndJumpsAboardInParts) {
  StartBossLevel(1, 9);
  BossMeleBase* boss = nullptr;
  ASSERT_GE(TickUntil([&] { return (boss = engine::FindObjectOfType<BossMeleBase>()) != nullptr; }, 30.f), 0.f);
  boss->Die();
  PetBase* pet = engine::FindObjectOfType<PetBase>();
  ASSERT_NE(pet, nullptr);
  engine::Skeleton& skeleton = pet->skeletonAnimation->skeleton();
  Sweep hindLegs(skeleton, "leg_back"), body(skeleton, "body");
  int fewestParts = 1 << 30, frame = 0;
  // A long way to run: every third frame is drawn.
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return ++frame % 3 == 0; }, [&] { hindLegs.Watch(), body.Watch(); },
      [&] { return hindLegs.turn() > 50.f && body.turn() > 15.f; }, fewestParts, 20.f))
      << "its legs did not run and its body did not pitch as it jumped";
  EXPECT_GE(fewestParts, 6) << "the pet was not drawn in parts";
  EXPECT_EQ(window_->art().errorCount(), 0);
}

// The train's effects move: the station repair's wrench pops up and rocks, the gun boss's bomb
// on the train swells into its burst, the shield's bubble dents when struck.
TEST_F(RigMotionTest, TheRepairWrenchRocksTheBombSwellsAndTheShieldDents) {
  LoadPlayScene(1, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  StartFighting();
  TrainBase* train = gm->trainBase.Get();
  engine::SkeletonAnimation* fix = train->animFix.Get();
  ASSERT_NE(fix, nullptr);
  fix->gameObject()->SetActive(true);
  train->FixAnim();
  Sweep wrench(fix->skeleton(), "tool");
  int fewestParts = 1 << 30;
  EXPECT_TRUE(WatchIn(
      engine, *window_, [] { return true; }, [&] { wrench.Watch(); },
      [&] { return wrench.turn() > 40.f && wrench.growth() > 0.5f; }, fewestParts, 2.f))
      << "the wrench did not pop up and rock";

  train->OnHitBsAtk2();
  Sweep blast(train->animBsAtk2->skeleton(), "blast");
  EXPECT_TRUE(WatchIn(
      engine, *window_, [] { return true; }, [&] { blast.Watch(); }, [&] { return blast.growth() > 0.8f; },
      fewestParts, 1.2f))
      << "the bomb's burst did not swell";

  // The shield skill's bubble breathes and dents when struck.
  engine::GameObject* shield = train->skillShield.Get();
  ASSERT_NE(shield, nullptr);
  shield->SetActive(true);
  engine::GameObject* bubble = shield->transform()->GetChild(0)->gameObject();
  bubble->SetActive(true);
  engine::Animator* pulse = shield->GetComponent<engine::Animator>();
  ASSERT_NE(pulse->skeleton(), nullptr);
  pulse->SetTrigger("hit");
  Sweep dent(*pulse->skeleton(), "bubble");
  EXPECT_TRUE(WatchIn(
      engine, *window_, [] { return true; }, [&] { dent.Watch(); }, [&] { return dent.growth() > 0.08f; },
      fewestParts, 0.5f))
      << "the shield's bubble did not dent";
  EXPECT_EQ(window_->art().errorCount(), 0);
}

// The gun boss rolls in on turning wheels, and each of its weapons kicks back as it fires.
TEST_F(RigMotionTest, TheGunBossRollsInAndItsWeaponsKickBack) {
  StartBossLevel(3, 11);
  BossSupper* boss = nullptr;
  ASSERT_GE(TickUntil([&] { return (boss = engine::FindObjectOfType<BossSupper>()) != nullptr; }, 30.f), 0.f);
  engine::Animator* body = boss->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(body->skeleton(), nullptr);
  engine::Skeleton& hull = *body->skeleton();
  const int wheel = hull.data()->FindBoneIndex("wheel_1");
  ASSERT_GE(wheel, 0);
  int wheelTurns = 0, fewestParts = 1 << 30;
  float lastWheel = 0.f;
  // A wheel turns once a walk cycle: a fiftieth of a second turns it by about 6 degrees.
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return InAnyState(*body, {"Walk", "Run"}); },
      [&] {
        const float now = Degrees(hull.bones()[static_cast<size_t>(wheel)].world);
        const float step = std::fabs(now - lastWheel);
        if (std::min(step, 360.f - step) > 2.f) ++wheelTurns;
        lastWheel = now;
      },
      [&] { return wheelTurns >= 15; }, fewestParts))
      << "its wheels did not turn as it rolled in";

  Sweep blasters(boss->gunBS1->skeleton->skeleton(), "barrel"), mortar(boss->gunBS2->skeleton->skeleton(), "barrel");
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return boss->gunBS1->gunAnimator->IsInState("Attack"); }, [&] { blasters.Watch(); },
      [&] { return blasters.travel() > 0.1f; }, fewestParts))
      << "the blasters' barrels did not kick back";
  EXPECT_TRUE(WatchIn(
      engine, *window_, [&] { return boss->gunBS2->gunAnimator->IsInState("Attack"); }, [&] { mortar.Watch(); },
      [&] { return mortar.turn() > 5.f; }, fewestParts))
      << "the mortar's barrel did not lift and kick";
  EXPECT_GE(fewestParts, 14) << "the boss and its weapons were not drawn in parts";
  EXPECT_EQ(window_->art().errorCount(), 0);
}

// The crew as it boards: every support and the main character climbs aboard on swinging legs, and
// a boss's blow on the train knocks each of them flat.
TEST_F(RigMotionTest, TheCrewBoardsOnSwingingLegsAndIsKnockedFlatByABossBlow) {
  GameData::userData.listSupportUnlocked = {SupportType::Type_1, SupportType::Type_2, SupportType::Type_3};
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + flow_test::Wave(1) + "]}]");
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  TrainBase* train = gm->trainBase.Get();
  struct Member {
    SupportBase* support;
    Sweep stride, fall;
  };
  std::vector<std::unique_ptr<Member>> crew;
  for (SupportBase* support : train->GetSupportActive()) {
    engine::Skeleton& skeleton = support->skeletonAnimation->skeleton();
    crew.push_back(std::make_unique<Member>(Member{support, Sweep(skeleton, "leg_front"), Sweep(skeleton, "fall")}));
  }
  ASSERT_EQ(crew.size(), 4u);
  int fewestParts = 1 << 30;
  auto everyone = [&](auto&& enough) {
    return std::all_of(crew.begin(), crew.end(), [&](const std::unique_ptr<Member>& m) { return enough(*m); });
  };
  EXPECT_TRUE(WatchIn(
      engine, *window_, [] { return true; }, [&] { for (auto& m : crew) m->stride.Watch(); },
      [&] { return everyone([](const Member& m) { return m.stride.turn() > 25.f; }); }, fewestParts, 30.f))
      << "not every crew member's legs swung as it boarded";
  ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);

  train->OnTakeDame(1, false, true);
  EXPECT_TRUE(WatchIn(
      engine, *window_, [] { return true; }, [&] { for (auto& m : crew) m->fall.Watch(); },
      [&] { return everyone([](const Member& m) { return m.fall.turn() > 60.f; }); }, fewestParts, 1.f))
      << "not every crew member was knocked flat";
  EXPECT_GE(fewestParts, 4 * 6) << "the crew was not drawn in parts";
  EXPECT_EQ(window_->art().errorCount(), 0);
}

// The gold boss runs in on striding legs and swings its arm as it throws.
class GoldRigMotionTest : public gold_test::GoldTest {
 protected:
  WorldWindow window_;
};

TEST_F(GoldRigMotionTest, TheGoldBossRunsAndThrowsInParts) {
  LoadGoldScene();
  ConfirmAbility();
  run->BossBatle();
  Boss5* boss = run->boss5();
  ASSERT_NE(boss, nullptr);
  gm->trainBase->maxHp = gm->trainBase->currHp = 100000000;
  engine::Animator* animator = boss->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator->skeleton(), nullptr);
  engine::Skeleton& skeleton = *animator->skeleton();
  Sweep stride(skeleton, "leg_front"), arm(skeleton, "arm");
  int fewestParts = 1 << 30;
  // It runs in from far off the screen; once it has spoken it runs to and fro in view.
  ASSERT_GE(TickUntil([&] { return boss->CanTakeDame; }, 30.f), 0.f);
  EXPECT_TRUE(WatchIn(
      engine, window_, [&] { return animator->IsInState("Run"); }, [&] { stride.Watch(); },
      [&] { return stride.turn() > 30.f; }, fewestParts))
      << "its legs did not stride";
  EXPECT_TRUE(WatchIn(
      engine, window_, [&] { return InAnyState(*animator, {"Attack", "Skill"}); }, [&] { arm.Watch(); },
      [&] { return arm.turn() > 40.f; }, fewestParts))
      << "its arm did not swing";
  EXPECT_GE(fewestParts, 5) << "the gold boss was not drawn in parts";
  EXPECT_EQ(window_.art().errorCount(), 0);
}

// The gold boss holds the knife it throws in its throwing hand, not over its head: the knife is
// a part on the arm's bone, drawn over the arm's own part, and the knife leaves from inside it.
TEST_F(GoldRigMotionTest, TheGoldBossHoldsItsKnifeInTheThrowingHand) {
  LoadGoldScene();
  ConfirmAbility();
  run->BossBatle();
  Boss5* boss = run->boss5();
  ASSERT_NE(boss, nullptr);
  engine::Animator* animator = boss->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator->skeleton(), nullptr);
  const engine::Slot *knife = nullptr, *arm = nullptr;
  for (const engine::Slot& slot : animator->skeleton()->slots()) {
    if (slot.name() == "knife") knife = &slot;
    if (slot.name() == "arm") arm = &slot;
  }
  ASSERT_TRUE(knife && arm);
  EXPECT_EQ(knife->data->bone, arm->data->bone) << "the knife does not move with the throwing arm";
  const ArtCanvas figure = window_.library().Canvas("boss/b5");
  const ArtCanvas blade = window_.library().Canvas("boss/b5/" + knife->attachment);
  const ArtCanvas hand = window_.library().Canvas("boss/b5/" + arm->attachment);
  ASSERT_TRUE(figure.known() && blade.known() && hand.known());
  auto overlap = [](const ArtCanvas& a, const ArtCanvas& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  EXPECT_TRUE(overlap(blade, hand)) << "the knife is not in the hand";
  // Where the knife leaves, in the picture's canvas (the picture stands centred on the boss).
  const auto* sprite = boss->gameObject()->GetComponent<engine::SpriteRenderer>();
  const engine::Vector3 at = boss->transform()->InverseTransformPoint(boss->bulletSpawnPos->position());
  const float scale = std::min(sprite->size.x / figure.w, sprite->size.y / figure.h);
  const float px = figure.x + figure.w * 0.5f + at.x / scale;
  const float py = figure.y + figure.h - (at.y + sprite->size.y * 0.5f) / scale;
  EXPECT_TRUE(px >= blade.x && px <= blade.x + blade.w && py >= blade.y && py <= blade.y + blade.h)
      << "the knife is thrown from (" << px << ", " << py << "), not from the one it holds";
  for (int i = 0; i < 30; ++i) {
    engine.Tick(0.02f);
    window_.Draw(engine);
  }
  EXPECT_EQ(window_.art().errorCount(), 0);
}

// The banana-cats bob and rock as they fly, their heads turning on their necks, and tumble when hit.
TEST_F(GoldRigMotionTest, TheBananaCatsBobAsTheyFlyAndTumbleWhenHit) {
  LoadGoldScene();
  ConfirmAbility();
  BananaGold* cat = nullptr;
  ASSERT_GE(TickUntil(
                [&] {
                  std::vector<BananaGold*> cats;
                  engine.FindObjectsOfType(cats);
                  cat = cats.empty() ? nullptr : cats.front();
                  return cat && cat->animator->IsInState("Fly");
                },
                30.f),
            0.f);
  // The rig the window draws is its skeleton's, dressed in its body and outfit, posed by the
  // animator's clips.
  engine::Skeleton& skeleton = cat->skeleton->skeleton();
  Sweep flight(skeleton, "bob"), tumble(skeleton, "bob"), head(skeleton, "head");
  int fewestParts = 1 << 30;
  EXPECT_TRUE(WatchIn(
      engine, window_, [&] { return cat->animator->IsInState("Fly"); }, [&] { flight.Watch(), head.Watch(); },
      [&] { return flight.turn() > 6.f && flight.travel() > 0.05f && head.turn() > 8.f; }, fewestParts, 5.f))
      << "it did not bob and rock in flight";
  cat->animator->SetTrigger("hit");
  EXPECT_TRUE(WatchIn(
      engine, window_, [&] { return InAnyState(*cat->animator, {"Hit", "Fall"}); }, [&] { tumble.Watch(); },
      [&] { return tumble.turn() > 25.f; }, fewestParts, 2.f))
      << "it did not tumble when hit";
  EXPECT_EQ(window_.art().errorCount(), 0);
}

}  // namespace
}  // namespace desktop
