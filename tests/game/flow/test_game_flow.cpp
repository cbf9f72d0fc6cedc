// The road of a level through the state machine, on the play scene as the game builds it: home,
// start-up, phases, the station repair, the win; death, revival and loss; the level-end rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RoadScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/Background.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIFind.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/allies/SupportMain.h"
#include "game/core/TrainStation.h"
#include "game/services/AdManager.h"
#include "game/util/FixCamera.h"
#include "game/services/MediationManager.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/WinMenu.h"
#include "game/util/Extentions.h"
#include "sdk/AdsNetwork.h"
#include "sdk/AnalyticsSink.h"

namespace {

using flow_test::Wave;

std::vector<EventID> posted;
void Heard(EventID id) { posted.push_back(id); }
void HeardEndLevel(engine::Component*, void*) { Heard(EventID::END_LEVEL); }
void HeardClaimedExp(engine::Component*, void*) { Heard(EventID::Claimed_exp); }
void HeardEndWave(engine::Component*, void*) { Heard(EventID::END_WAVE); }

class GameFlowTest : public flow_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    posted.clear();
  }
  void Listen() {
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::END_LEVEL, EventListener::FromFunction(&HeardEndLevel));
    bus->RegisterListener(EventID::Claimed_exp, EventListener::FromFunction(&HeardClaimedExp));
    bus->RegisterListener(EventID::END_WAVE, EventListener::FromFunction(&HeardEndWave));
  }
  // Home → play → starting ability → boarding → drive out → StartLevel.
  void StartTheLevel() {
    ASSERT_TRUE(Current<MainMenu>());
    gm->UpdateGameStage(GameState::StartUp);
    ASSERT_TRUE(Current<SelectAbilityMenu>());
    ConfirmAbility();
    ASSERT_TRUE(Current<Hud>());
    ASSERT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 30.f), 0.f);
  }
  // An ads facade whose rewarded ad plays for 1 s, as the revival needs one.
  void SetUpAds() {
    sdk::AdsSettings& ads = engine.System<sdk::AdsNetwork>().settings();
    ads.initDelaySeconds = 0.1f;
    ads.loadDelaySeconds = 0.2f;
    ads.rewardedSeconds = 1.f;
    engine::GameObject* facade = engine::GameObject::Create("AdManager");
    facade->AddComponent<AdManager>();
    engine::GameObject::Create("Mediation", facade->transform())->AddComponent<MediationManager>();
    AdManager::Instance()->Init();
  }
  // Presses the revival screen's button and watches the ad to its end.
  void ReviveByAd() {
    auto* revival = UIManager::Instance()->CurrentView<RevivalMenu>();
    ASSERT_NE(revival, nullptr);
    ASSERT_TRUE(revival->btnRevival->Click());
    sdk::AdsNetwork& network = engine.System<sdk::AdsNetwork>();
    ASSERT_GE(TickUntil([&] { return network.screen().visible && network.screen().canClose; }, 5.f), 0.f);
    ASSERT_TRUE(network.PressClose());
    TrainBase* train = gm->trainBase.Get();
    ASSERT_GE(TickUntil([&] { return train->currHp == train->maxHp; }, 1.f), 0.f);
  }
  // Picks the first offered ability on the ability screen, as a thumb does.
  void PickFirstAbility() {
    auto* menu = UIManager::Instance()->CurrentView<SelectAbilityMenu>();
    ASSERT_NE(menu, nullptr);
    Run(AbilityBtnHandel::kRollSeconds);
    ASSERT_TRUE(menu->slot1Btn->btn->Click());
    Run(SelectAbilityMenu::kPickDelaySeconds + 0.1f);
  }
};

TEST_F(GameFlowTest, TheRoadOfALevelFromHomeToTheWinScreen) {
  LoadPlayScene(4, "[{\"type\": 1, \"turns\": [" + Wave(2) + "]}, {\"type\": 2, \"environmentType\": 4, \"turns\": [" +
                       Wave(1) + "]}, {\"type\": 3, \"turns\": [" + Wave(1) + "]}]");
  Listen();
  EXPECT_EQ(gm->State, GameState::StartGame);
  EXPECT_FALSE(DynamicValue::canShoot);

  // The level starts 0.8 s after the train has reached its start point.
  gm->UpdateGameStage(GameState::StartUp);
  ConfirmAbility();
  TrainBase* train = gm->trainBase.Get();
  const engine::Vector3 stop = train->point_start_level->position();
  const float arrived = TickUntil([&] { return glm::distance(train->transform()->position(), stop) < 1e-3f; }, 30.f);
  ASSERT_GE(arrived, 0.f);
  EXPECT_EQ(TickUntil([&] { return gm->State == GameState::StartLevel; }, 0.7f), -1.f) << "started too early";
  EXPECT_NE(gm->State, GameState::StartLevel);
  EXPECT_GE(TickUntil([&] { return gm->State == GameState::StartLevel; }, 0.2f), 0.f);
  EXPECT_TRUE(DynamicValue::In_level);
  EXPECT_TRUE(DynamicValue::canShoot);

  // Phase 1: the train takes a hit (the station repairs it); its two enemies die; the ability
  // choice follows the experience sequence.
  Run(1.2f);
  EXPECT_EQ(LiveEnemies(), 2);
  train->OnTakeDame(1000, false, false);
  KillEnemies(2);
  EXPECT_EQ(gm->State, GameState::EndPhase);
  EXPECT_EQ(posted, (std::vector<EventID>{EventID::Claimed_exp, EventID::END_WAVE}));
  EXPECT_FALSE(DynamicValue::canShoot);
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 20.f), 0.f);
  ConfirmAbility();
  EXPECT_EQ(DynamicValue::countPhase, 1);

  // Phase 2, a station: the train drives in before any wave, the gift comes 1 s after arrival.
  EXPECT_EQ(gm->State, GameState::FixTrain);
  const int before = LiveEnemies();
  const float gift = TickUntil([&] { return Current<SelectAbilityMenu>(); }, 10.f);
  EXPECT_NEAR(gift, 4.f, 0.1f);
  EXPECT_EQ(LiveEnemies(), before);
  const int damaged = train->currHp;
  ConfirmAbility();
  // Supports step off; the repair starts when the last is down and they board again 6 s later.
  SupportBase* main = train->spMain.Get();
  ASSERT_NE(main, nullptr);
  ASSERT_GE(TickUntil([&] { return train->animFix->gameObject()->activeSelf(); }, 20.f), 0.f);
  const engine::Vector3 waiting = main->transform()->position();
  const float boarding = TickUntil([&] { return glm::distance(main->transform()->position(), waiting) > 1e-3f; }, 10.f);
  EXPECT_NEAR(boarding, 6.f, 0.1f);
  // The wave starts after the drive out.
  ASSERT_GE(TickUntil([&] { return LiveEnemies() > before; }, 30.f), 0.f);
  EXPECT_EQ(train->currHp, std::min(train->maxHp, damaged + 500));
  EXPECT_TRUE(DynamicValue::canShoot);
  KillEnemies(1);
  EXPECT_EQ(gm->State, GameState::EndPhase);
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 20.f), 0.f);
  ConfirmAbility();

  // The boss phase ends the level: the train drives into the station, then the win screen.
  Run(0.6f);
  posted.clear();
  KillEnemies(1);
  EXPECT_EQ(gm->State, GameState::EndLevel);
  EXPECT_EQ(posted.front(), EventID::END_LEVEL);
  EXPECT_EQ(GameData::userData.curentLevelNum, 5);
  EXPECT_FALSE(Current<WinMenu>());
  const float win = TickUntil([&] { return Current<WinMenu>(); }, 5.f);
  EXPECT_NEAR(win, 3.f, 0.1f);
  EXPECT_TRUE(SettingsKeys::isShowTutorialStartGame.IsSet());
}

TEST_F(GameFlowTest, DeathOffersRevivalAndARewardedAdRevives) {
  SetUpAds();
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  TrainBase* train = gm->trainBase.Get();
  train->OnTakeDame(train->currHp, false, true);
  EXPECT_EQ(gm->State, GameState::Revival);
  ASSERT_TRUE(Current<RevivalMenu>());
  EXPECT_FALSE(DynamicValue::canShoot);
  EXPECT_TRUE(DynamicValue::carDie);

  ReviveByAd();
  EXPECT_TRUE(DynamicValue::canShoot);
  EXPECT_FALSE(DynamicValue::carDie);
  EXPECT_EQ(gm->State, GameState::StartLevel);  // the run goes on where it was
  EXPECT_TRUE(Current<Hud>());
  // The phase still ends through its deaths.
  Run(2.f);
  KillEnemies(3);
  EXPECT_EQ(gm->State, GameState::EndLevel);
  AdManager::Reset();
}

// The last enemy of a phase can die while the revival screen is up (a shot already on its way):
// the revival carries that phase end out, level-up and ability choice included, and the pick
// starts the next phase.
TEST_F(GameFlowTest, APhaseThatEndsBehindTheRevivalScreenEndsAfterTheRevival) {
  SetUpAds();
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(2) + "]}, {\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  Run(1.2f);
  ASSERT_EQ(LiveEnemies(), 2);
  gm->trainBase->OnTakeDame(gm->trainBase->currHp, false, false);
  ASSERT_TRUE(Current<RevivalMenu>());
  KillEnemies(2);
  EXPECT_TRUE(Current<RevivalMenu>());
  ReviveByAd();
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 20.f), 0.f) << "no ability choice after revival";
  EXPECT_EQ(gm->State, GameState::EndPhase);
  EXPECT_FALSE(DynamicValue::canShoot);
  PickFirstAbility();
  EXPECT_EQ(gm->State, GameState::NextPhase);
  EXPECT_EQ(DynamicValue::countPhase, 1);
  EXPECT_TRUE(Current<Hud>());
}

// From a phase's end to the next phase's waves (the station stop included) no hit counts: a shot
// or bomb still under way must not kill the train behind the level-up or an ability screen.
TEST_F(GameFlowTest, HitsBetweenPhasesAndAtTheStationStopDoNotCount) {
  LoadPlayScene(4, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}, {\"type\": 2, \"environmentType\": 4, \"turns\": [" +
                       Wave(1) + "]}, {\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  TrainBase* train = gm->trainBase.Get();
  auto deadlyHitIsIgnored = [&](const char* moment) {
    const int hp = train->currHp;
    train->OnTakeDame(train->maxHp, false, true);
    train->OnTakeDameBullet(train->maxHp);
    EXPECT_EQ(train->currHp, hp) << moment;
    EXPECT_NE(gm->State, GameState::Revival) << moment;
  };
  Run(1.2f);
  KillEnemies(1);
  deadlyHitIsIgnored("phase end, level-up under way");
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 20.f), 0.f);
  deadlyHitIsIgnored("ability choice open");
  PickFirstAbility();
  ASSERT_EQ(gm->State, GameState::FixTrain);
  deadlyHitIsIgnored("driving into the station");
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 10.f), 0.f);
  deadlyHitIsIgnored("station gift open");
  const int spawned = LiveEnemies();
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return LiveEnemies() > spawned; }, 30.f), 0.f);
  // The station's waves are fighting again.
  const int hp = train->currHp;
  train->OnTakeDameBullet(10);
  EXPECT_EQ(train->currHp, hp - 10);
}

// A phase can end while the wave spawner is still in the rest after its last spawn, and the next
// phase can start within that rest (a quick pick): the old routine must finish with its own wave,
// not spawn or call back for the new phase's.
TEST_F(GameFlowTest, AWaveRoutineOfTheLastPhaseNeverSpawnsForTheNextOne) {
  const std::string next = "{\"enemyType\": 0, \"amountEnemy\": 3, \"turnType\": 1, \"startPositonType\": 2}";
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(2) + "]}, {\"type\": 1, \"turns\": [" + next + ", " + next +
                       "]}]");
  StartTheLevel();
  ASSERT_GE(TickUntil([&] { return LiveEnemies() == 2; }, 5.f), 0.f);
  engine.Tick(0.02f);
  KillEnemies(2);
  ASSERT_EQ(gm->State, GameState::EndPhase);
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 5.f), 0.f);
  ConfirmAbility();  // the next phase starts about 1 s after the last spawn
  ASSERT_EQ(gm->State, GameState::NextPhase);
  // Its first wave spawns 3 over 1.5 s and rests 2 s; only then does its second wave begin.
  Run(3.f);
  EXPECT_EQ(LiveEnemies() - 2, 3) << "second wave started early or the old routine spawned";
  Run(10.f);
  EXPECT_EQ(LiveEnemies() - 2, 6);
  EXPECT_EQ(gm->phase->queuedTurns(), 0);
}

// A delayed call stops with its host: disabling the host behaviour alone (its object stays
// active, so the engine keeps its routines) is enough, even when it is enabled again in time.
TEST_F(GameFlowTest, DelayedCallsOfADisabledHostNeverFire) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  Hud* hud = UIManager::Instance()->CurrentView<Hud>();
  ASSERT_NE(hud, nullptr);
  struct Case {
    const char* name;
    bool realTime;
    bool disable;
    bool enableAgain;
    bool fires;
  };
  const Case cases[] = {
      {"left alone", false, false, false, true},
      {"disabled", false, true, false, false},
      {"disabled and enabled again", false, true, true, false},
      {"real time, left alone", true, false, false, true},
      {"real time, disabled", true, true, false, false},
  };
  for (const Case& c : cases) {
    bool fired = false;
    if (c.realTime)
      Extentions::StartDelayActionRealTime(hud, 1.f, [&fired] { fired = true; });
    else
      Extentions::StartDelayAction(hud, 1.f, [&fired] { fired = true; });
    Run(0.5f);
    if (c.disable) hud->SetEnabled(false);
    if (c.enableAgain) hud->SetEnabled(true);
    Run(1.f);
    EXPECT_EQ(fired, c.fires) << c.name;
    hud->SetEnabled(true);
  }
  bool endOfFrame = false;
  Extentions::StartActionEndOfFrame(hud, [&endOfFrame] { endOfFrame = true; });
  hud->SetEnabled(false);
  engine.Tick(0.02f);
  EXPECT_FALSE(endOfFrame);
  hud->SetEnabled(true);
}

// The rails run under the train for as long as a phase lasts, and the block's end-of-track stop
// can still come: when it does, the rails still cover the view and every piece of the block stops.
TEST_F(GameFlowTest, TheTrackCoversTheViewThroughAPhaseAndItsEndStopsTheBlock) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  std::vector<EnvironmentPhase*> blocks;
  gm->phase->enviromentRoot->gameObject()->GetComponentsInChildren(blocks);
  ASSERT_EQ(blocks.size(), 1u);
  Background* track = blocks[0]->trainLineEnd.Get();
  ASSERT_NE(track, nullptr);
  auto* strip = track->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(strip, nullptr);
  // Wider than any screen the camera fits: 21:9 at the play camera's size.
  const float viewHalfWidth = 30.f;
  auto covers = [&] {
    const float x = track->transform()->position().x;
    return x - strip->size.x / 2.f <= -viewHalfWidth && x + strip->size.x / 2.f >= viewHalfWidth;
  };
  for (int second = 0; second < 120; ++second) {
    Run(1.f);
    ASSERT_TRUE(covers()) << "rails off the screen " << second << " s into the phase";
  }
  ASSERT_TRUE(track->run);
  // Skip ahead to just before the end of the track.
  engine::Vector3 at = track->transform()->position();
  at.x = track->Xend + 0.1f;
  track->transform()->SetPosition(at);
  Run(0.1f);
  EXPECT_FALSE(track->run);
  EXPECT_TRUE(covers());
  std::vector<Background*> pieces;
  blocks[0]->gameObject()->GetComponentsInChildren(pieces);
  for (Background* piece : pieces) EXPECT_FALSE(piece->run) << piece->gameObject()->name();
}

// A hit flashes a picture over the screen's edges (a vignette from the art set), not a plain
// full-screen fill: opaque white tint at the hit, gone 0.4 s later.
TEST_F(GameFlowTest, AHitFlashesAVignetteNotAWall) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  Hud* hud = UIManager::Instance()->CurrentView<Hud>();
  ASSERT_NE(hud, nullptr);
  engine::UIImage* flash = hud->hitSplash.Get();
  ASSERT_NE(flash, nullptr);
  ASSERT_FALSE(flash->sprite.empty()) << "a plain image is drawn as a solid fill";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RW_CONTENT_DIR) / "art" / (flash->sprite + ".svg")))
      << flash->sprite;
  gm->trainBase->OnTakeDameBullet(10);
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(flash->color.a, 1.f);
  Run(0.42f);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
}

// A pause during a pet claim hides the HUD: the pet-coin icon's bounce is not the HUD's tween,
// so it finishes and the icon is back to its size after the pause.
TEST_F(GameFlowTest, APauseDuringAPetClaimLeavesTheCoinIconItsSize) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  Hud* hud = UIManager::Instance()->CurrentView<Hud>();
  ASSERT_NE(hud, nullptr);
  engine::Transform* icon = hud->petMoveToTarget.Get();
  ASSERT_NE(icon, nullptr);
  hud->OnClaimPet();
  ASSERT_GE(TickUntil([&] { return icon->localScale().x > 1.2f; }, 5.f), 0.f);
  hud->OnPauseClick();
  ASSERT_FALSE(Current<Hud>());
  Run(0.2f);
  UIManager::Instance()->GoBack();
  ASSERT_TRUE(Current<Hud>());
  Run(1.5f);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.f);
}

// The station repair boards again the supports that stepped off, as collected when the repair
// began: one that comes on the scene during the 6 s is not sent along a boarding path.
TEST_F(GameFlowTest, TheRepairBoardsTheCrewThatSteppedOff) {
  GameData::userData.listSupportUnlocked = {SupportType::Type_1};
  LoadPlayScene(4, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}, {\"type\": 2, \"environmentType\": 4, \"turns\": [" +
                       Wave(1) + "]}]");
  StartTheLevel();
  Run(1.2f);
  KillEnemies(1);
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 20.f), 0.f);
  ConfirmAbility();
  ASSERT_GE(TickUntil([&] { return Current<SelectAbilityMenu>(); }, 10.f), 0.f);
  ConfirmAbility();
  TrainBase* train = gm->trainBase.Get();
  ASSERT_GE(TickUntil([&] { return train->animFix->gameObject()->activeSelf(); }, 20.f), 0.f);
  Run(1.f);
  SupportBase* late = gm->ActiveSupportsUnlocked(SupportType::Type_3);
  ASSERT_NE(late, nullptr);
  ASSERT_EQ(train->GetSupportActive().size(), 3u);
  const engine::Vector3 standing = late->transform()->localPosition();  // it rides with the train
  const int spawned = LiveEnemies();
  float wandered = 0.f;
  ASSERT_GE(TickUntil(
                [&] {
                  wandered = std::max(wandered, glm::distance(late->transform()->localPosition(), standing));
                  return LiveEnemies() > spawned;
                },
                30.f),
            0.f)
      << "the station phase did not continue";
  EXPECT_LT(wandered, 1e-3f);
}

TEST_F(GameFlowTest, TheRevivalCountdownLosesAndReplayKeepsTheLevel) {
  LoadPlayScene(7, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  gm->trainBase->OnTakeDame(100000, false, false);
  ASSERT_TRUE(Current<RevivalMenu>());
  ASSERT_GE(TickUntil([&] { return Current<LoseMenu>(); }, 15.f), 9.f);
  EXPECT_EQ(gm->State, GameState::LoseLevel);
  // The replay rebuilds the scene: a new manager (compared by id: the new one may reuse the old
  // one's memory).
  const int64_t oldManager = gm->GetInstanceID();
  gm->UpdateGameStage(GameState::NextLevel);
  EXPECT_FALSE(DynamicValue::In_level);
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kLoadingScene);
  EXPECT_EQ(GameData::userData.curentLevelNum, 7);
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 5.f), 0.f);
  engine.Tick(0.02f);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_NE(GameManager::Instance()->GetInstanceID(), oldManager);
  EXPECT_EQ(GameManager::Instance()->State, GameState::StartGame);
}

TEST_F(GameFlowTest, TheTrainsHitPointBarAboveItShowsTheShareLeft) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  TrainBase* train = gm->trainBase.Get();
  HealthBar* bar = train->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  auto* mesh = bar->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(bar->transform()->position().y, train->transform()->position().y);
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(mesh->propertyBlock().GetFloat("_Fill"), 1.f);
  train->OnTakeDame(train->maxHp / 4, false, false);
  engine.Tick(0.02f);
  EXPECT_NEAR(mesh->propertyBlock().GetFloat("_Fill"), 0.75f, 0.01f);
}

TEST_F(GameFlowTest, EachTrainTypeShowsItsOwnPicture) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  TrainBase* train = gm->trainBase.Get();
  auto* picture = train->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  const std::pair<TrainType, const char*> cases[] = {
      {TrainType::Type_2, "train/Type_2"}, {TrainType::Type_3, "train/Type_3"}, {TrainType::Type_1, "train/Type_1"}};
  for (const auto& [type, sprite] : cases) {
    GameData::userData.Train.TrainType = type;
    train->InitTrain(false);
    EXPECT_EQ(picture->sprite, sprite);
  }
}

TEST_F(GameFlowTest, EscapePAndLostFocusPauseALevelAndPOrEscapeResume) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  auto& input = engine.System<engine::InputSystem>();
  // Escape held over several frames opens the pause once and does not close it again.
  input.PressKey(engine::KeyCode::Escape);
  for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
  EXPECT_TRUE(Current<PauseMenu>());
  EXPECT_EQ(engine.timeScale(), 0.f);
  input.ReleaseKey(engine::KeyCode::Escape);
  engine.Tick(0.02f);
  input.TapKey(engine::KeyCode::Escape);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<Hud>());
  EXPECT_EQ(engine.timeScale(), 1.f);

  input.TapKey(engine::KeyCode::P);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<PauseMenu>());
  engine.Tick(0.02f);
  input.TapKey(engine::KeyCode::P);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<Hud>());

  engine::Application::SetFocused(false);
  engine.Tick(0.02f);
  engine::Application::SetFocused(true);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<PauseMenu>());
  input.TapKey(engine::KeyCode::Escape);
  engine.Tick(0.02f);
  ASSERT_TRUE(Current<Hud>());

  // While the pause button is off (the level-up at a phase's end) the keys wait.
  gm->UpdateGameStage(GameState::EndPhase);
  if (Hud* hud = UIManager::Instance()->CurrentView<Hud>()) {
    ASSERT_FALSE(hud->pauseBtn->interactable);
    input.TapKey(engine::KeyCode::P);
    engine.Tick(0.02f);
    EXPECT_FALSE(Current<PauseMenu>());
  }
}

TEST_F(GameFlowTest, AResizedScreenRefitsTheCameraAtOnce) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  auto* fit = engine::Camera::main()->gameObject()->GetComponent<FixCamera>();
  ASSERT_NE(fit, nullptr);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, fit->sizeCamera_16_9);
  engine::Screen::SetResolution(1440, 1080);
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, fit->sizeCamera_4_3);
  engine::Screen::SetResolution(1920, 1080);
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, fit->sizeCamera_16_9);
}

TEST_F(GameFlowTest, NoThanksOnTheRevivalScreenLosesAtOnce) {
  LoadPlayScene(7, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  gm->trainBase->OnTakeDame(100000, false, false);
  ASSERT_TRUE(Current<RevivalMenu>());
  Run(1.f);
  ASSERT_TRUE(engine::FindWidget<engine::UIButton>(UIManager::Instance()->transform(), "RevivalMenu/btnNoThanks")->Click());
  EXPECT_EQ(gm->State, GameState::LoseLevel);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<LoseMenu>());
  // The countdown it stopped loses nothing a second time.
  Run(11.f);
  EXPECT_TRUE(Current<LoseMenu>());
  EXPECT_EQ(GameData::userData.curentLevelNum, 7);
}

TEST_F(GameFlowTest, WinningIntoLevelTenAsksForARatingOverTheWinScreen) {
  LoadPlayScene(9, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  Run(0.6f);
  KillEnemies(1);
  ASSERT_GE(TickUntil([&] { return !Current<Hud>(); }, 5.f), 0.f);
  EXPECT_TRUE(Current<PopUpRate>());
  EXPECT_EQ(GameData::userData.curentLevelNum, 10);
  UIManager::Instance()->GoBack();
  EXPECT_TRUE(Current<WinMenu>());
}

TEST_F(GameFlowTest, TryingTheThirdCharacterBringsItOnTheTrain) {
  LoadPlayScene(2, "[{\"type\": 1, \"turns\": [" + Wave(1) + "]}]");
  SupportBase* support = gm->ActiveSupportsUnlocked(SupportType::Type_3);
  ASSERT_NE(support, nullptr);
  EXPECT_TRUE(support->gameObject()->activeInHierarchy());
  EXPECT_EQ(support->transform()->rotation(), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(gm->ActiveSupportsUnlocked(static_cast<SupportType>(9)), nullptr);
}

TEST_F(GameFlowTest, GoingHomeResetsTheRunAndReloadsThroughTheLoadingScene) {
  LoadPlayScene(6, "[{\"type\": 1, \"turns\": [" + Wave(2) + "]}]");
  StartTheLevel();
  DynamicValue::Gold_In_Level = 30;
  engine.SetTimeScale(0.f);
  gm->GoHome();
  EXPECT_EQ(engine.timeScale(), 1.f);
  EXPECT_EQ(DynamicValue::Gold_In_Level, 0);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), GameBoot::kLoadingScene);
  ASSERT_GE(TickUntil([&] { return engine.scenes().activeBuildIndex() == GameBoot::kNormalScene; }, 5.f), 0.f);
  engine.Tick(0.02f);
  EXPECT_TRUE(Current<MainMenu>());
}

}  // namespace

namespace {

// Name and parameters of every analytics line sent so far, as "name {params}".
std::vector<std::string> AnalyticsLines(engine::Engine& engine) {
  std::vector<std::string> lines;
  for (const auto& e : engine.System<sdk::AnalyticsSink>().recent()) lines.push_back(e.name + " " + e.params.dump());
  return lines;
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST_F(GameFlowTest, LevelStartAndWinAreSentWithTheLevelNumbers) {
  LoadPlayScene(6, "[{\"type\": 3, \"turns\": [" + Wave(1) + "]}]");
  StartTheLevel();
  EXPECT_TRUE(HasLineStartingWith(AnalyticsLines(engine), "level_start {\"level\":6}"));
  EXPECT_FALSE(HasLineStartingWith(AnalyticsLines(engine), "level_win"));
  Run(1.f);
  KillEnemies(1);
  ASSERT_GE(TickUntil([&] { return Current<WinMenu>(); }, 5.f), 0.f);
  // A won level reports the level it has advanced to.
  EXPECT_TRUE(HasLineStartingWith(AnalyticsLines(engine), "level_win {\"level\":7}"));
  EXPECT_TRUE(HasLineStartingWith(AnalyticsLines(engine), "level_win {\"time\":"));
}

TEST_F(GameFlowTest, LevelLoseIsSentWhenTheRevivalCountdownRunsOut) {
  LoadPlayScene(7, "[{\"type\": 1, \"turns\": [" + Wave(3) + "]}]");
  StartTheLevel();
  gm->trainBase->OnTakeDame(100000, false, false);
  EXPECT_FALSE(HasLineStartingWith(AnalyticsLines(engine), "level_lose"));
  ASSERT_GE(TickUntil([&] { return Current<LoseMenu>(); }, 15.f), 0.f);
  EXPECT_TRUE(HasLineStartingWith(AnalyticsLines(engine), "level_lose {\"level\":7}"));
  EXPECT_TRUE(HasLineStartingWith(AnalyticsLines(engine), "level_lose {\"time\":"));
}

}  // namespace
