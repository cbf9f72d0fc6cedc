/*
 * Carries a run from the home screen through its phases, station repairs and deaths to a win or
 * loss, then resets and reloads. Stage changes enter through UpdateGameStage, or through callers
 * that set State and call the handler themselves. The slow parts are chained by callbacks:
 * supports board, the train drives, a delay passes, and then the next step runs. Callbacks given
 * to the supports and the train hold an engine::Ref and look the manager up again before using it.
 * Run-wide values live in DynamicValue, and RestoreValue must reset them before a reload.
 */
#include "game/core/GameManager.h"

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/InvokeTimers.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/allies/SupportMain.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/Level.h"
#include "game/core/Phase.h"
#include "game/core/RunRules.h"
#include "game/core/StaticValue.h"
#include "game/core/TrainStation.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/progression/UpgradeMenu.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/MainMenu.h"
#include "game/ui/shell/PopUpRate.h"
#include "game/ui/shell/RevivalMenu.h"
#include "game/ui/shell/TutorialStartMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/WinMenu.h"
#include "game/util/Extentions.h"

namespace {

constexpr float kStartLevelDelaySeconds = 0.8f;
constexpr float kStationMenuDelaySeconds = 1.f;
constexpr float kTutorialMenuDelaySeconds = 1.5f;
// A fixed wait: AnimFix does not listen for the end of FixAnim, so this number alone decides when
// the crew boards again.
constexpr float kRepairSeconds = 6.f;
constexpr const char* kShootingJoystick = "Shooting";

SoundsManager* Sounds() { return SoundsManager::Instance(); }

void TrainTrigger(TrainBase* train, std::string_view trigger) {
  if (train && train->animator) train->animator->SetTrigger(trigger);
}

void TrainRun(TrainBase* train) {
  if (!train || !train->animator) return;
  train->animator->SetTrigger("Run");
  train->animator->SetBool("isRun", true);
}

}  // namespace

void GameManager::Awake() {
  instance_ = this;
  StaticValue::SetDefaultValue();
}

void GameManager::OnDestroy() {
  // An older manager destroyed after a newer one woke must not clear the newer one's registration.
  if (instance_.Get() == this) instance_.Reset();
}

void GameManager::Update() {
  if (!DynamicValue::In_level) return;
  time_ += engine::Time::deltaTime();
  // A period of zero or less would never let the clock catch up.
  if (interpolationPeriod <= 0.f) return;
  // A loop, not a single test, so a long frame loses nothing: with a period of 1 and 2.5 seconds
  // gathered, it adds two ticks and keeps 0.5 for the next frame.
  while (time_ >= interpolationPeriod) {
    time_ -= interpolationPeriod;
    timeRemaining += 1.f;
  }
}

// Until the tutorial key is set, the home screen is skipped and the tutorial level starts
// directly. State is not written on that path until UpdateStartLevel does so.
void GameManager::InitGame() {
  if (!SettingsKeys::isShowTutorialStartGame.IsSet()) {
    TutorialStartGame();
    return;
  }
  if (GameData::userData.curentLevelNum == 3 && !SettingsKeys::TutorialUpgradeKey.Exists())
    SettingsKeys::TutorialUpgradeKey.Set(-1);
  State = GameState::StartGame;
  HandleStartGame();
}

// Does the work of both the home and the start-up stages without their menus: the ability is
// granted here instead of being picked, and the boarding, drive-out and delay end in the same
// UpdateStartLevel as a normal run.
void GameManager::TutorialStartGame() {
  DynamicValue::inTutorial = true;
  GameData::userData.listSupportUnlocked.clear();
  GameData::userData.Save();
  DisableControl();
  DynamicValue::Shoot_Type_In_Level = ShootType::DiagonalShot;
  DynamicValue::AddBoosterInListBR(UnitData::Instance()->GetDataAbility(AbilityType::DiagonalShot));
  if (auto* train = trainBase.Get()) train->InitTrain(false);
  if (auto* lv = level.Get()) lv->InitLevel();
  ShowHud(true);
  if (auto* main = engine::FindObjectOfType<SupportMain>()) {
    engine::Ref<GameManager> self(this);
    main->AnimGoOnTrain(
        [self](int) {
          GameManager* gm = self.Get();
          if (!gm) return;
          TrainRun(gm->trainBase.Get());
          gm->DriveOut([](GameManager* m) { m->ScheduleStartLevel(); });
        },
        false);
  }
  Sounds()->StopMenuBgm();
  Sounds()->PlaySoundBg(0.2f, Sound::bg);
}

// State is written before the handler runs, so code called from the handler already sees the new
// stage. Passing the current stage again runs its handler again.
void GameManager::UpdateGameStage(GameState newStage) {
  // The revival puts the run back where the death found it (a pending pick needs its state).
  if (newStage == GameState::Revival && State != GameState::Revival) stateBeforeRevival_ = State;
  State = newStage;
  switch (newStage) {
    case GameState::StartGame:
      HandleStartGame();
      break;
    case GameState::StartUp:
      HandleStartUp();
      break;
    case GameState::StartLevel:
      HandleStartLevel();
      break;
    case GameState::LoseLevel:
      HandleLoseLevel();
      break;
    case GameState::NextLevel:
      HandleNextLevel();
      break;
    case GameState::FixTrain:
      HandleStartPhaseStationFix();
      break;
    case GameState::EndPhase:
      HandleEndPhase();
      break;
    case GameState::EndLevel:
      HandleEndLevel();
      break;
    case GameState::NextPhase:
      HandleNextPhase();
      break;
    case GameState::Revival:
      HandleRevival();
      break;
    default:
      break;  // WinLevel, ReplayLevel, StartPhase, TutorialStartGame: the state only
  }
}

void GameManager::HandleStartGame() {
  Sounds()->PlaySoundMenuBg(0.5f);
  DisableControl();
  if (auto* train = trainBase.Get()) train->InitTrain(false);
  if (auto* lv = level.Get()) lv->InitLevel();
  UIManager::Instance()->Show<MainMenu>(true, false);
  // The open flags are one-shot requests: each is cleared before it is acted on, so a later visit
  // to the home screen does not repeat it.
  if (DynamicValue::openUpgrade) {
    DynamicValue::openUpgrade = false;
    UIManager::Instance()->Show<UpgradeMenu>(true, false);
  }
  if (DynamicValue::openDailyRw) {
    DynamicValue::openDailyRw = false;
    DailyReWard();
  }
}

void GameManager::HandleStartUp() {
  Sounds()->StopMenuBgm();
  Sounds()->PlaySoundBg(0.2f, Sound::bg);
  OpenAbilityChoice(GameState::StartUp);
}

void GameManager::BoardSupports(std::function<void(int)> done) {
  std::vector<engine::Ref<SupportBase>> crew;
  if (auto* train = trainBase.Get())
    for (SupportBase* support : train->GetSupportActive()) crew.emplace_back(support);
  BoardCrew(crew, std::move(done));
}

// `done` goes to the last support in the list, which need not be the last to finish its animation.
// When nobody in the crew is active the loop does not run and `done` is not called.
void GameManager::BoardCrew(const std::vector<engine::Ref<SupportBase>>& crew, std::function<void(int)> done) {
  // Only those still on the scene board; the last of them reports, so the run goes on. The list
  // borrows the spare one's room (a boarding started from inside this one finds none and makes
  // its own).
  std::vector<SupportBase*> boarding = std::move(spareBoarding_);
  // The spare list still holds the pointers of the previous boarding; clear drops them but keeps
  // the capacity.
  boarding.clear();
  for (const engine::Ref<SupportBase>& support : crew)
    if (support && support->isActiveAndEnabled()) boarding.push_back(support.Get());
  for (size_t i = 0; i < boarding.size(); ++i)
    boarding[i]->AnimGoOnTrain(i + 1 == boarding.size() ? done : std::function<void(int)>{}, false);
  spareBoarding_ = std::move(boarding);
}

void GameManager::ActionStarUp() {
  ShowHud(true);
  Sounds()->PlaySound(Sound::car_start, 5.f);
  engine::Ref<GameManager> self(this);
  BoardSupports([self](int) {
    if (GameManager* gm = self.Get()) gm->DriveOut([](GameManager* m) { m->ScheduleStartLevel(); });
  });
}

// `next` runs only from the train's callback, so without a train the chain stops here. The station
// is told to go out first, and a missing station skips just that call.
void GameManager::DriveOut(Next next) {
  TrainBase* train = trainBase.Get();
  if (!train) return;
  engine::Ref<GameManager> self(this);
  train->AnimGoOutStation([self, next](int) {
    GameManager* gm = self.Get();
    if (!gm) return;
    if (auto* station = gm->trainStation.Get()) station->GoOutStage();
    next(gm);
  });
}

void GameManager::DriveIn(Next next) {
  TrainBase* train = trainBase.Get();
  if (!train) return;
  engine::Ref<GameManager> self(this);
  train->AnimGoInStation([self, next](int) {
    if (GameManager* gm = self.Get()) next(gm);
  });
}

void GameManager::ScheduleStartLevel() {
  // HandleStartLevel cancels this object's delayed calls, so a start still pending when the level
  // begins another way is dropped.
  engine::Invoke(this, "UpdateStartLevel", kStartLevelDelaySeconds, [this] { UpdateStartLevel(); });
}

void GameManager::UpdateStartLevel() {
  TrainTrigger(trainBase.Get(), "Run");
  State = GameState::StartLevel;
  HandleStartLevel();
}

void GameManager::HandleStartLevel() {
  AnalyticsEvents::LevelStart(GameData::userData.curentLevelNum);
  // Clears what earlier stages left pending on this object. It must stay ahead of the tutorial
  // delay below, which is started on the same object and could be stopped with the rest.
  engine::StopAllCoroutines(this);
  engine::CancelInvoke(this);
  EnableControl();
  if (auto* lv = level.Get()) lv->StarFirstPhase();
  if (!SettingsKeys::isShowTutorialStartGame.IsSet())
    Extentions::StartDelayAction(this, kTutorialMenuDelaySeconds,
                                 [] { UIManager::Instance()->Show<TutorialStartMenu>(true, false); });
  DynamicValue::In_level = true;
}

void GameManager::HandleEndPhase() {
  // Counted before the rule is asked, so the first wave of a run is passed as 1. The count returns
  // to 0 only when an interstitial is requested here or RestoreValue runs, so in other modes it
  // keeps growing.
  countWave_ += 1;
  const bool interstitial = RunRules::EndPhaseShowsInterstitial(GameData::userData.curentLevelNum, countWave_);
  if (interstitial && DynamicValue::selectMode == TypeGameMode::normal) {
    countWave_ = 0;
    ShowInterstitial("end_wave");
  }
  if (auto* train = trainBase.Get())
    if (auto* fx = train->fxPwAtk.Get()) fx->Play();
  EventDispatcherExtension::PostEvent(this, EventID::Claimed_exp);
  DisableControl();
  DynamicValue::canShoot = false;
}

void GameManager::HandleNextPhase() {
  EnableControl();
  DynamicValue::countPhase += 1;
  ShowHud(false);
  if (auto* lv = level.Get()) lv->StartPhase();
}

void GameManager::HandleStartPhaseStationFix() {
  Sounds()->StopBgm();
  Sounds()->PlaySoundMenuBg(0.5f);
  DriveIn([](GameManager* gm) {
    Extentions::StartDelayAction(gm, kStationMenuDelaySeconds, [gm] { gm->OpenAbilityChoice(GameState::FixTrain); });
  });
}

// Each active support steps off, and the last in the list carries the callback that begins the
// repair. The others get an empty function, so AnimFix is not started once per support.
void GameManager::OnClickedFixTrain() {
  DisableControl();
  ShowHud(false);
  TrainTrigger(trainBase.Get(), "Stop");
  std::vector<SupportBase*> supports;
  if (auto* train = trainBase.Get()) supports = train->GetSupportActive();
  engine::Ref<GameManager> self(this);
  for (size_t i = 0; i < supports.size(); ++i) {
    std::function<void(int)> done;
    if (i + 1 == supports.size())
      done = [self](int action) {
        if (GameManager* gm = self.Get()) gm->AnimFix(action);
      };
    supports[i]->AnimGoOffTrain(done);
  }
}

void GameManager::AnimFix(int) {
  Sounds()->StopMenuBgm();
  Sounds()->PlaySound(Sound::fix_train, 1.f);
  if (TrainBase* train = trainBase.Get()) {
    if (auto* fix = train->animFix.Get()) fix->gameObject()->SetActive(true);
    train->FixAnim();
  }
  // The crew is the supports that stepped off; they board again once the repair is done.
  std::vector<engine::Ref<SupportBase>> crew;
  if (TrainBase* train = trainBase.Get())
    for (SupportBase* support : train->GetSupportActive()) crew.emplace_back(support);
  // The crew is kept as Refs because six seconds pass: a support destroyed or switched off
  // meanwhile is skipped by BoardCrew when the list is used.
  Extentions::StartDelayAction(this, kRepairSeconds, [this, crew] { BoardAfterRepair(crew); });
}

void GameManager::BoardAfterRepair(const std::vector<engine::Ref<SupportBase>>& crew) {
  engine::Ref<GameManager> self(this);  // the supports hold the callback
  BoardCrew(crew, [self](int) {
    // Ends in ResumeAfterRepair, not ScheduleStartLevel: the level is already under way, and
    // HandleStartLevel would log a second start and take the next phase from the queue.
    if (GameManager* gm = self.Get()) gm->DriveOut([](GameManager* m) { m->ResumeAfterRepair(); });
  });
}

void GameManager::ResumeAfterRepair() {
  // Control comes back only after the phase has continued and asked for its next turn; until then
  // the joystick stays off from OnClickedFixTrain.
  Extentions::StartDelayAction(this, kStartLevelDelaySeconds, [this] {
    TrainRun(trainBase.Get());
    if (auto* ph = phase.Get()) ph->ContinuePhase();
    EnableControl();
    Sounds()->PlaySoundBg(0.2f, Sound::bg);
  });
}

void GameManager::HandleEndLevel() {
  DynamicValue::endLevel = true;
  DynamicValue::inTutorial = false;
  UserData& user = GameData::userData;
  const bool normal = DynamicValue::selectMode == TypeGameMode::normal;
  // Asked before ChangeLevel, so the ad rule is given the number of the level just won, while the
  // unlock lookup below reads the number ChangeLevel leaves behind.
  if (normal && RunRules::WinShowsInterstitial(user.curentLevelNum)) ShowInterstitial("end_wave");
  if (normal) user.ChangeLevel();
  const RunRules::LevelUnlock unlock = RunRules::UnlockOnReaching(user.curentLevelNum);
  // A gun already unlocked is skipped whole, so winning again does not equip it over the player's
  // present choice.
  if (unlock.gun && !user.CheckUnlockGun(*unlock.gun)) {
    user.UnlockGun(*unlock.gun);
    user.EquippGun(*unlock.gun);
  }
  if (unlock.support && !user.CheckUnlockedSupport(*unlock.support)) user.AddSupposrt(*unlock.support);
  AnalyticsEvents::LevelWin(user.curentLevelNum, timeRemaining);
  EventDispatcherExtension::PostEvent(this, EventID::END_LEVEL);
  Sounds()->StopBgm();
  Sounds()->StopFlame();
  Sounds()->PlaySoundMenuBg(0.5f);
  DisableControl();
  if (!normal) {
    UIManager::Instance()->Show<WinMenu>(true, false);
    return;
  }
  if (auto* station = trainStation.Get()) station->GoInStage();
  // The scenery is stopped only when the train stands in the station; LoopEnviroment stops it
  // whatever argument it gets.
  DriveIn([](GameManager* gm) {
    if (auto* ph = gm->phase.Get()) ph->LoopEnviroment(true);
    UIManager::Instance()->Show<WinMenu>(true, false);
    gm->ShowPopUpIAP();
  });
}

void GameManager::LoadLoadingScene() { engine::Engine::Current().scenes().LoadScene(1); }

void GameManager::HandleNextLevel() {
  RestoreValue();
  EventDispatcher::Instance()->ClearAllListener();
  DynamicValue::selectMode = TypeGameMode::normal;
  LoadLoadingScene();
}

// Relies on UpdateGameStage having saved the earlier state; after a direct call, OnRevival would
// go back to an outdated one.
void GameManager::HandleRevival() {
  DisableControl();
  if (auto* ph = phase.Get()) ph->RunEnviroment(false);
  UIManager::Instance()->Show<RevivalMenu>(true, false);
}

void GameManager::OnRevival() {
  // State goes back first: a held phase end re-enters Level::OnEndPhase, which would park itself
  // again if it still saw Revival.
  if (State == GameState::Revival) State = stateBeforeRevival_;
  EnableControl();
  if (auto* ph = phase.Get()) ph->RunEnviroment(true);
  if (auto* train = trainBase.Get()) train->OnRevival();
  if (std::function<void()> action = std::move(afterRevival_)) {
    // Emptied before the call, so an action that registers a new one through AfterRevival does not
    // have it wiped afterwards.
    afterRevival_ = nullptr;
    action();
  }
}

void GameManager::AfterRevival(std::function<void()> action) { afterRevival_ = std::move(action); }

void GameManager::HandleLoseLevel() {
  afterRevival_ = nullptr;
  AnalyticsEvents::LevelLose(GameData::userData.curentLevelNum, timeRemaining);
  DisableControl();
  if (auto* ph = phase.Get()) ph->RunEnviroment(false);
  UIManager::Instance()->Show<LoseMenu>(true, false);
}

void GameManager::GoHome() {
  RestoreValue();
  EventDispatcher::Instance()->ClearAllListener();
  ShowInterstitial("Go_home_screen");
  DynamicValue::selectMode = TypeGameMode::normal;
  LoadLoadingScene();
}

void GameManager::GoMainMenu() {
  RestoreValue();
  DynamicValue::selectMode = TypeGameMode::normal;
  LoadLoadingScene();
}

// DynamicValue is static and outlives a scene load, so a value of it that is not put back here
// carries over into the next run.
void GameManager::RestoreValue() {
  engine::Time::SetTimeScale(1.f);
  DynamicValue::Exp_In_Level = 0;
  DynamicValue::Time_Up_Level = 0;
  DynamicValue::Gold_In_Level = 0;
  DynamicValue::List_Booster_Revecied.clear();
  DynamicValue::Shoot_Type_In_Level = ShootType::Default;
  DynamicValue::In_level = false;
  DynamicValue::mutil_bullet_in_level = 1;
  DynamicValue::Bullet_Type_In_Level = TypeBullet::Defaul;
  DynamicValue::Bullet_Interact_In_Level = TypeBullet::Defaul;
  DynamicValue::currentShooterTime = 0.f;
  DynamicValue::currentAtk = 0;
  timeRemaining = 0.f;
  countWave_ = 0;
  DynamicValue::countPhase = 0;
  engine::Tweens::KillAll(true);
  DynamicValue::car_have_shield = false;
  DynamicValue::endLevel = false;
}

// Calls are not counted: one EnableControl undoes any number of these. canShoot is written even
// when no joystick is found.
void GameManager::DisableControl() {
  if (auto* stick = engine::Input::GetJoystick(kShootingJoystick)) stick->SetEnabled(false);
  DynamicValue::canShoot = false;
}

void GameManager::EnableControl() {
  if (auto* stick = engine::Input::GetJoystick(kShootingJoystick)) stick->SetEnabled(true);
  DynamicValue::canShoot = true;
}

void GameManager::ChangeCoin(int coin) {
  GameData::userData.ChangeCoin(coin);
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  // Only gains count: calls with 50 and then -30 raise Gold_In_Level by 50, not 20.
  if (coin > 0) DynamicValue::Gold_In_Level += coin;
  AnalyticsEvents::GoldChanged(coin);
}

void GameManager::ShowNotice(const std::string& contain) {
  UIManager::Instance()->ShowPopUpNotice(contain);
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
}

void GameManager::ShowPopUpIAP() {
  const int level = GameData::userData.curentLevelNum;
  bool show = false;
  switch (RunRules::RatePromptAt(level)) {
    case RunRules::RatePrompt::Show:
      show = true;
      break;
    case RunRules::RatePrompt::ByChance:
      show = RunRules::ChanceShowsRatePrompt(level, engine::Random::value());
      break;
    case RunRules::RatePrompt::Skip:
      break;
  }
  if (show) UIManager::Instance()->Show<PopUpRate>(true, false);
}

void GameManager::CompleteProgessGun(RewardType rwType) {
  UIManager* ui = UIManager::Instance();
  ui->Show<RewardMenu>(true, false);
  // The menu is fetched back as the current view after Show; a null result skips Init.
  if (RewardMenu* menu = ui->CurrentView<RewardMenu>()) menu->Init(rwType);
}

void GameManager::TryCharater() { ActiveSupportsUnlocked(SupportType::Type_3); }

void GameManager::TryCar() {
  if (auto* train = trainBase.Get()) train->InitTrain(false);
}

void GameManager::SetCar() { TryCar(); }

void GameManager::TryGun() {
  if (auto* train = trainBase.Get()) train->SetGun();
}

void GameManager::SetGun() { TryGun(); }

// Activates the first support found with the given type and leaves others of that type alone;
// returns null when there is none. Passing true to the search takes in inactive objects.
SupportBase* GameManager::ActiveSupportsUnlocked(SupportType spType) {
  std::vector<SupportBase*> supports;
  engine::Engine::Current().FindObjectsOfType(supports, true);
  for (SupportBase* support : supports) {
    if (support->supportType != spType) continue;
    support->gameObject()->SetActive(true);
    support->transform()->SetRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    return support;
  }
  return nullptr;
}

void GameManager::HandleGetPet() {
  if (Hud* hud = UIManager::Instance()->CurrentView<Hud>()) hud->OnClaimPet();
}

void GameManager::DailyReWard() {
  // Without a loaded time nothing is written, so the first day is not recorded from a missing
  // date.
  if (!WorldTimeAPI::TimeLoaded()) return;
  if (SettingsKeys::hasShowDailyRw.Exists()) return;
  const int today = WorldTimeAPI::Today();
  if (SettingsKeys::HasClaimToDay.Exists() && today == SettingsKeys::HasClaimToDay.Get()) return;
  // The first eligible visit becomes day 0. If 100 was stored then and today is 103, the rule is
  // asked about day 3.
  if (!SettingsKeys::startDailyRw.Exists()) SettingsKeys::startDailyRw.Set(today);
  const RunRules::DailyReward reward = RunRules::DailyRewardOn(
      today - SettingsKeys::startDailyRw.Get(), [](int day) { return SettingsKeys::DayClaimed(day).Exists(); });
  if (reward == RunRules::DailyReward::Finished) SettingsKeys::hasShowDailyRw.Set(1);
  if (reward == RunRules::DailyReward::Open) UIManager::Instance()->Show<DailyRewardMenu>(true, false);
}

// InitGame and HandleStartLevel test this key, so until it is set each InitGame goes to the
// tutorial.
void GameManager::EndTutorialStart() { SettingsKeys::isShowTutorialStartGame.Set(); }

void GameManager::ShowInterstitial(const char* placement) { AdManager::Instance()->ShowInterstitialAd(placement); }

void GameManager::ShowHud(bool initSkill) {
  UIManager* ui = UIManager::Instance();
  ui->Show<Hud>(true, false);
  if (Hud* hud = ui->CurrentView<Hud>(); hud && initSkill) hud->InitSkill(true);
}

void GameManager::OpenAbilityChoice(GameState stage) {
  UIManager* ui = UIManager::Instance();
  ui->Show<SelectAbilityMenu>(true, false);
  // The stage tells the menu whether the start-up or the station repair opened it.
  if (SelectAbilityMenu* menu = ui->CurrentView<SelectAbilityMenu>()) menu->InitAbilityMenu(stage);
}
