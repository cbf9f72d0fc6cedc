/*
 * Drives the run as a chain of callbacks: the end of a tween, a delay or an event starts the next
 * stage. InitMode2 must come first, because it collects the supports and sets the count of cats
 * that the gold stage counts down. The first Booster_Mode2 event then starts the drives, in which
 * scenery and train move between scene points. The last cat's end leads on to the boss's first
 * appearance and the generated phases; the Level calls back for the fight, and the boss's death
 * pays out and ends the level. Weapons rest from the end of the gold stage until the scenery
 * reaches the boss point.
 */
#include "game/modes/gold/Mode2Controler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/Boss5.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/StaticValue.h"
#include "game/data/CSVtoSO.h"
#include "game/data/GameData.h"
#include "game/modes/gold/BananaGold.h"
#include "game/ui/progression/CoinsManager.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/Extentions.h"

namespace {

SoundsManager* Sounds() { return SoundsManager::Instance(); }

// A scene point that is not set counts as the world origin, so a move towards it goes to {0, 0, 0}
// instead of failing on a null reference.
engine::Vector3 At(const engine::Ref<engine::Transform>& t) { return t ? t->position() : engine::Vector3(0.f); }

}  // namespace

Boss5* Mode2Controler::boss5() const { return boss5_.Get(); }

void Mode2Controler::Start() {
  hasInit_ = false;
  EventDispatcherExtension::RegisterListener(this, EventID::Booster_Mode2,
                                             EventListener::Bind<&Mode2Controler::OnShowBooster>(this));
  registered_ = true;
  if (Level* level = levelManager.Get()) {
    // The callback is stored in the level, not here, so it holds a Ref and checks it when called;
    // a captured plain pointer could dangle once this controller is destroyed.
    engine::Ref<Mode2Controler> self(this);
    level->goldBossBatle = [self] {
      if (Mode2Controler* m = self.Get()) m->BossBatle();
    };
  }
}

void Mode2Controler::OnDestroy() {
  // registered_ is still false if Start never ran, and Exists() is asked before Instance() so that
  // teardown does not call on a dispatcher that is already gone. The binding must name the same
  // method and object as in Start.
  if (registered_ && EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::Booster_Mode2,
                                                EventListener::Bind<&Mode2Controler::OnShowBooster>(this));
  registered_ = false;
}

void Mode2Controler::InitMode2() {
  TrainBase* train = car.Get();
  if (train) train->InitTrain(false);
  // The list is taken after InitTrain and not refreshed later in the run, so CanAttack and
  // StopAttack reach just the supports active at this moment. Clearing it first keeps a second
  // call from listing them twice.
  supports.clear();
  if (train)
    for (SupportBase* support : train->GetSupportActive()) supports.emplace_back(support);
  // Must be set before the first release, since each cat that ends takes one off. ReleaseBananas
  // loops on amountBanana itself, so changing that field in mid-run would put the two counts out
  // of step.
  remainAmountBanana_ = amountBanana;
  stats_ = RunStats{};
  rewardPaid_ = false;
  Sounds()->StopMenuBgm();
  Sounds()->PlaySoundBg(0.5f, Sound::bgm_mode2);
  UIManager* ui = UIManager::Instance();
  ui->Show<SelectAbilityMenu>(true, false);
  if (SelectAbilityMenu* menu = ui->CurrentView<SelectAbilityMenu>()) menu->InitAbilityMenu(GameState::StartUp);
}

void Mode2Controler::OnShowBooster(engine::Component*, void*) {
  // Every later ability choice of the run (between the generated phases) posts this again.
  if (!hasInit_) StartMode2();
}

void Mode2Controler::StartMode2() {
  // Set before anything else, so that a further Booster_Mode2 post cannot send the train back to
  // its start.
  hasInit_ = true;
  UIManager* ui = UIManager::Instance();
  ui->Show<Hud>(true, false);
  if (Hud* shown = ui->CurrentView<Hud>()) {
    hud = shown;
    shown->InitSkill(true);
  }
  // The player's stick outlives scenes, and the home screen left it off; the guns themselves
  // wait for CanAttack.
  if (engine::Joystick* stick = engine::Input::GetJoystick("Shooting")) stick->SetEnabled(true);
  // Train and scenery are put on their start points before GoToGate creates the tweens, which move
  // them from wherever they stand.
  if (TrainBase* train = car.Get()) train->transform()->SetPosition(At(carPosStart));
  if (engine::Transform* scenery = evi.Get()) scenery->SetPosition(At(evPosStart));
  GoToGate();
}

float Mode2Controler::MoveTime(const engine::Ref<engine::Transform>& from,
                               const engine::Ref<engine::Transform>& to) const {
  return StaticValue::GetMoveTime(At(from), At(to), moveSpeed);
}

void Mode2Controler::TrainTrigger(const char* trigger) {
  if (TrainBase* train = car.Get())
    if (train->animator) train->animator->SetTrigger(trigger);
}

void Mode2Controler::GateTrigger(const char* trigger) {
  if (engine::Animator* gate = animatorGate.Get()) gate->SetTrigger(trigger);
}

void Mode2Controler::GoToGate() {
  TrainTrigger("Run");
  engine::Transform* scenery = evi.Get();
  // The release of the cats and the train's arrival both hang on the completion of the scenery's
  // tween, so without scenery the run goes no further.
  if (!scenery) return;
  engine::Tweens::Move(scenery, At(evPosGold), MoveTime(evPosGold, evPosStart))
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (Hud* h = hud.Get()) h->Talk(kGoldLine);
        // The flock starts together with the train's drive, not after it: cats may already be in
        // the air while the train rolls in, and CanAttack follows when it stops.
        engine::StartCoroutine(this, ReleaseBananas());
        GateTrigger("close");
        TrainBase* train = car.Get();
        if (!train) return;
        engine::Tweens::Move(train->transform(), At(carPosGold), MoveTime(carPosStart, carPosGold))
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] {
              Sounds()->PlaySound(Sound::car_stop, 1.f);
              TrainTrigger("Stop");
              StartStageGold();
            });
      });
}

void Mode2Controler::StartStageGold() {
  CanAttack();
  TrainTrigger("open_door_gold");
}

engine::Routine Mode2Controler::ReleaseBananas() {
  engine::SpawnPool& pool = engine::Pools::Get("Enemys");
  // One cat at a time with a pause after each: with 20 cats and a 0.5 s gap the first leaves at
  // once and the last about 9.5 s later.
  for (int i = 0; i < amountBanana; ++i) {
    engine::Transform* at = posBananaInit.Get();
    engine::GameObject* go = pool.Spawn(bananaGoldTemplate, at ? at->position() : engine::Vector3(0.f),
                                        at ? at->rotation() : engine::Quaternions::identity);
    if (BananaGold* cat = go ? go->GetComponent<BananaGold>() : nullptr) {
      // Counted for real banana-cats alone, so a failed spawn lowers remainAmountBanana_ without
      // showing up as released or escaped.
      ++stats_.released;
      cat->InitBananaGold(
          GetRandoBananaPath(), GetBananaToCarPath(), [this] { OnBananaEndAction(); },
          [this](bool isGold) { OnClaim(isGold); });
    } else {
      // Not a banana-cat: it can never report its end, so the stage counts it as ended now.
      engine::Debug::LogError("gold run: '{}' from the pool Enemys is not a banana-cat", bananaGoldTemplate);
      if (go) pool.Despawn(go);
      OnBananaEndAction();
    }
    co_await engine::Seconds{kReleaseGapSeconds};
  }
}

const std::vector<engine::Vector3>& Mode2Controler::GetRandoBananaPath() {
  routeScratch_.clear();
  engine::Transform* root = pathBananaFlyRoot.Get();
  if (!root || root->childCount() == 0) return routeScratch_;
  // The integer range leaves out its upper bound, so with 3 routes the index is 0, 1 or 2. The
  // check above keeps an empty root from being drawn from.
  engine::Transform* route = root->GetChild(engine::Random::Range(0, root->childCount()));
  for (engine::Transform* point : route->children()) {
    const engine::Vector3 p = point->position();
    const float r1 = engine::Random::Range(0.f, kRouteScatter);
    const float r2 = engine::Random::Range(0.f, kRouteScatter);
    // The scatter is added and never subtracted, so routes shift towards positive x and z. A point
    // {3, 1, -4} with draws of 0.5 and 1.5 becomes {3.5, 0, -2.5}.
    routeScratch_.push_back({p.x + r1, 0.f, p.z + r2});
  }
  return routeScratch_;
}

const std::vector<engine::Vector3>& Mode2Controler::GetBananaToCarPath() {
  toCarScratch_.clear();
  if (engine::Transform* root = pathToCar.Get())
    for (engine::Transform* point : root->children()) toCarScratch_.push_back(point->position());
  return toCarScratch_;
}

engine::Vector3 Mode2Controler::ScreenPoint(engine::Vector3 world) {
  engine::Camera* camera = engine::Camera::main();
  // With no main camera the world point is passed on unchanged, so callers need no check of their
  // own.
  return camera ? camera->WorldToScreenPoint(world) : world;
}

void Mode2Controler::OnClaim(bool isGold) {
  // Counts the catch and starts the icon flight. User data is not touched here, unlike in
  // OnClaimRwBoss; the 7 icons or 1 icon are pictures, not an amount.
  ++stats_.caught;
  const engine::Vector3 from = ScreenPoint(At(posInitCoin));
  if (isGold) {
    if (CoinsManager* coins = coinsManagerGold.Get()) coins->AddCoins(from, kClaimIconsGold);
  } else if (CoinsManager* coins = coinsManagerCoinCat.Get()) {
    coins->AddCoins(from, kClaimIconsCoinCat);
  }
}

void Mode2Controler::OnBananaEndAction() {
  // The count may run below zero: the 20th of 20 ends brings it to 0 and ends the stage, a 21st
  // makes it -1 and does nothing. The test sits in this method alone, so amountBanana has to be at
  // least 1.
  remainAmountBanana_ -= 1;
  if (remainAmountBanana_ == 0) OnEndStageGold();  // once: a stray later end is not a second stage end
}

void Mode2Controler::OnEndStageGold() {
  // Derived, not counted: 20 released and 13 caught give 7 escaped. A cat's claim must therefore
  // be reported before the last cat's end.
  stats_.escaped = stats_.released - stats_.caught;
  if (Hud* h = hud.Get()) h->EndTalk();
  StopAttack();
  TrainTrigger("close_door_gold");
  // Two waits in a row: the gate opens 1 s after the stage ends, and the train sets off 1 s after
  // that.
  Extentions::StartDelayAction(this, kGateDelaySeconds, [this] {
    GateTrigger("open");
    Extentions::StartDelayAction(this, kGateDelaySeconds, [this] { GoToBoss(); });
  });
}

void Mode2Controler::GoToBoss() {
  TrainTrigger("Run");
  const float d = MoveTime(evPosGold, evPosBoss);
  engine::Transform* spawnAt = initBoss5First.Get();
  engine::GameObject* go =
      engine::Prefabs::Instantiate(boss5Template, spawnAt ? spawnAt->position() : engine::Vector3(0.f),
                                   engine::Quaternions::identity, spawnAt ? spawnAt->parent() : nullptr);
  // This boss serves the first appearance only. It is not stored in boss5_ and its onDie is not
  // listened to; BossBatle creates the one that is fought.
  if (Boss5* boss = go ? go->GetComponent<Boss5>() : nullptr) {
    boss->InitEnemy();
    engine::Ref<Boss5> first(boss);
    // Timed back from the end of the drive: a drive of 5 s starts the appearance at 3.9 s. The Ref
    // covers a boss destroyed during the wait.
    Extentions::StartDelayAction(this, d - kFirstAppearLeadSeconds, [this, first] {
      if (Boss5* b = first.Get())
        b->HandelActionFirstAppear(At(posHitBoss), At(posAppearBoss), At(posInitBoss),
                                   [this](const std::string& line) { BossTalk(line); });
    });
  } else {
    engine::Debug::LogError("gold run: no gold boss from '{}'", boss5Template);
  }
  if (engine::Transform* scenery = evi.Get())
    engine::Tweens::Move(scenery, At(evPosBoss), d).SetEase(engine::Ease::Linear).OnComplete([this] {
      StarStageBoss();
    });
}

void Mode2Controler::StarStageBoss() {
  if (TrainBase* train = car.Get())
    engine::Tweens::Move(train->transform(), At(carPosBoss), MoveTime(carPosBoss, carPosGold)).OnComplete([this] {
      Sounds()->PlaySound(Sound::car_stop, 1.f);
      TrainTrigger("Stop");
    });
  CanAttack();
  // The generated phases start at once, while the train is still rolling.
  if (Level* level = levelManager.Get()) level->InitLevelGold(InitStageBoss());
}

std::vector<PhaseData> Mode2Controler::InitStageBoss() {
  auto phase = [](std::initializer_list<TurnData> turns) {
    PhaseData p;
    p.type = PhaseType::Normal;
    p.environmentType = EnvironmentType::Type_1;
    p.turns.assign(turns);
    return p;
  };
  constexpr TurnType with = TurnType::Show_With_Other_Turn;
  constexpr TurnType only = TurnType::ShowOnly;
  // Holds 90 enemies in all: 2 x 5, then twice 3 x 5, then 5 x 10. In each phase the last turn is
  // ShowOnly and those before it are Show_With_Other_Turn.
  std::vector<PhaseData> phases;
  phases.push_back(phase({InitTurnGold(5, with), InitTurnGold(5, only)}));
  for (int i = 0; i < 2; ++i)
    phases.push_back(phase({InitTurnGold(5, with), InitTurnGold(5, with), InitTurnGold(5, only)}));
  phases.push_back(phase({InitTurnGold(10, with), InitTurnGold(10, with), InitTurnGold(10, with),
                          InitTurnGold(10, with), InitTurnGold(10, only)}));
  return phases;
}

TurnData Mode2Controler::InitTurnGold(int amount, TurnType turnType) {
  TurnData turn;
  turn.enemyType = static_cast<EnemyType>(engine::Random::Range(4, 8));  // s1, s2, s3 or s4
  turn.amountEnemy = amount;
  turn.turnType = turnType;
  // Looked up from the type drawn above, so it has to follow that line. The type is drawn per
  // turn, so one phase can mix several.
  turn.startPositonType = CSVtoSO::GetPosInit(turn.enemyType);
  return turn;
}

void Mode2Controler::BossBatle() {
  // Weapons are held while the boss is created and wired up, and released on the last line without
  // waiting for the appearance to finish.
  StopAttack();
  engine::GameObject* go = engine::Prefabs::Instantiate(boss5Template, At(posInitBoss), engine::Quaternions::identity);
  Boss5* boss = go ? go->GetComponent<Boss5>() : nullptr;
  if (!boss) {
    engine::Debug::LogError("gold run: no gold boss from '{}'", boss5Template);
    return;
  }
  boss5_ = boss;
  boss->InitEnemy();
  // The id is kept so that OnBossDie can take off exactly this handler.
  onDieId_ = boss->onDie.Add([this] { OnBossDie(); });
  boss->HandelActionSecondAppear(At(posAppearBoss), [this](const std::string& line) { BossTalk(line); });
  CanAttack();
}

void Mode2Controler::BossTalk(const std::string& cointan) {
  Hud* h = hud.Get();
  if (!h) return;
  h->Talk(cointan);
  engine::Ref<Hud> talking(h);
  Extentions::StartDelayAction(this, kTalkSeconds, [talking] {
    if (Hud* shown = talking.Get()) shown->EndTalk();
  });
}

void Mode2Controler::OnBossDie() {
  Boss5* boss = boss5_.Get();
  if (boss) {
    boss->onDie.Remove(onDieId_);
    onDieId_ = 0;
    // Copied while the boss still exists, because the reward icons take off from the place where
    // it fell.
    posInitCoinBoss = boss->transform()->position();
  }
  OnClaimRwBoss();
  // The end screen comes 2 s after the payout. The manager is looked up when the delay fires, and
  // State is set before HandleEndLevel runs.
  Extentions::StartDelayAction(this, kWinDelaySeconds, [] {
    if (GameManager* gm = GameManager::Instance()) {
      gm->State = GameState::EndLevel;
      gm->HandleEndLevel();
    }
  });
}

void Mode2Controler::OnClaimRwBoss() {
  if (rewardPaid_) return;
  rewardPaid_ = true;
  // The draw is 0, 1 or 2, so the reward is 150, 200 or 250 coins.
  const int coins = 150 + 50 * engine::Random::Range(0, 3);
  UserData& user = GameData::userData;
  user.ChangeCoin(coins);
  user.ChangeCoinPet(kBossPetCoins);
  stats_.bossReward = coins;
  stats_.bossRewardPetCoins = kBossPetCoins;
  // Posted after both balances have changed, so that listeners read the new totals.
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  const engine::Vector3 from = ScreenPoint(posInitCoinBoss);
  // The counts are icons in flight, not coins: 50 pictures stand for any of the three rewards.
  if (CoinsManager* gold = coinsManagerGold.Get()) gold->AddCoins(from, kBossIconsGold);
  if (CoinsManager* pet = coinsManagerCoinCat.Get()) pet->AddCoins(from, kBossIconsCoinCat);
}

void Mode2Controler::CanAttack() {
  // Two switches belong together, the shared flag and one per support; StopAttack clears the same
  // pair. Supports destroyed since InitMode2 are skipped.
  DynamicValue::canShoot = true;
  for (const engine::Ref<SupportBase>& ref : supports)
    if (SupportBase* support = ref.Get()) support->canShoot = true;
}

void Mode2Controler::StopAttack() {
  DynamicValue::canShoot = false;
  for (const engine::Ref<SupportBase>& ref : supports)
    if (SupportBase* support = ref.Get()) {
      support->canShoot = false;
      // Clearing the flag is not all: each support is also told that its turn has ended, and
      // CanAttack has no counterpart to this call.
      support->OnEndTurn(nullptr, nullptr);
    }
}
